#!/usr/bin/env bash
# Makes a directory tree for TwinHunt to search: for benchmarks with the
# shape given by the options, or the fixed demo tree that ./run.sh shows.
#
#   bench/make-tree.sh [--files N] [--dirs N] [--depth N] [--repeat PCT]
#                      [--long PCT] [--seed N] DIR
#   bench/make-tree.sh --demo DIR
#
# --files   files to make (default 1000)
# --dirs    directories below DIR (default files / 20, at least 1)
# --depth   deepest directory level below DIR (default 4)
# --repeat  share of files, in percent, whose name also occurs elsewhere
#           (default 30; such a name is used by about three files)
# --long    share of names, in percent, that are long host names which DOS
#           sees under an alias (default 10)
# --seed    start of the pseudo-random sequence (default 1); the same options
#           always make the same tree
# DIR must not exist yet, or be empty.
set -euo pipefail

usage() { sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

files=1000 dirs="" depth=4 repeat=30 long=10 seed=1 demo=0 target=""
while [ $# -gt 0 ]; do
    case "$1" in
        --files) files="$2"; shift 2 ;;
        --dirs) dirs="$2"; shift 2 ;;
        --depth) depth="$2"; shift 2 ;;
        --repeat) repeat="$2"; shift 2 ;;
        --long) long="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --demo) demo=1; shift ;;
        -h|--help) usage ;;
        -*) echo "make-tree.sh: unknown option $1" >&2; usage ;;
        *) [ -z "$target" ] || usage; target="$1"; shift ;;
    esac
done
[ -n "$target" ] || usage
for value in "$files" "$depth" "$repeat" "$long" "$seed" ${dirs:+"$dirs"}; do
    [[ "$value" =~ ^[0-9]+$ ]] || { echo "make-tree.sh: not a number: $value" >&2; exit 2; }
done
if [ -e "$target" ] && [ -n "$(ls -A "$target")" ]; then
    echo "make-tree.sh: $target is not empty" >&2
    exit 2
fi
mkdir -p "$target"
target="$(cd "$target" && pwd)"

# A small linear congruential generator, so that every bash gives the same tree.
state=$(( seed % 2147483648 ))
next() { # next N: a number from 0 to N-1 in $value
    state=$(( (state * 1103515245 + 12345) % 2147483648 ))
    value=$(( (state >> 8) % $1 ))
}

long_words=(Report Budget Holiday Meeting Notes Invoice Letter Draft Summary Photo)

# generate FILES DIRS DEPTH REPEAT LONG: the random part of any tree.
generate() {
    local files="$1" dirs="$2" depth="$3" repeat="$4" long="$5"
    local -a dir_path=("$target") dir_level=(0)
    local i parent name path pool j
    for (( i = 1; i <= dirs; i++ )); do
        # A parent from the directories made so far that is not yet at the
        # deepest level.
        while :; do
            next "$i"; parent=$value
            [ "${dir_level[$parent]}" -lt "$depth" ] && break
        done
        next 100
        if [ "$value" -lt "$long" ]; then
            next 10; name="${long_words[$value]} folder $i"
        else
            printf -v name 'D%04d' "$i"
        fi
        dir_path[i]="${dir_path[$parent]}/$name"
        dir_level[i]=$(( dir_level[parent] + 1 ))
        mkdir -p "${dir_path[$i]}"
    done

    pool=$(( files * repeat / 300 ))
    [ "$pool" -ge 1 ] || pool=1
    for (( i = 0; i < files; i++ )); do
        next $(( dirs + 1 )); path="${dir_path[$value]}"
        next 100
        if [ "$value" -lt "$repeat" ]; then
            next "$pool"; j=$value
            # Long shared names stay long in every copy.
            if [ $(( j % 100 )) -lt "$long" ]; then
                name="${long_words[$(( j % 10 ))]} shared $j.txt"
            else
                printf -v name 'SHR%05d.TXT' "$j"
            fi
            # Every other shared name has the same contents in each copy.
            if [ $(( j % 2 )) -eq 0 ]; then content="shared $j"; else content="copy $i of $j"; fi
        else
            next 100
            if [ "$value" -lt "$long" ]; then
                next 10; name="${long_words[$value]} $i.txt"
            else
                printf -v name 'U%07d.DAT' "$i"
            fi
            content="unique $i"
        fi
        # A name taken in that directory already: make this one unique.
        [ -e "$path/$name" ] && printf -v name 'X%07d.DAT' "$i"
        printf '%s\n' "$content" > "$path/$name"
    done
}

if [ "$demo" -eq 0 ]; then
    [ -n "$dirs" ] || dirs=$(( files / 20 ))
    [ "$dirs" -ge 1 ] || dirs=1
    generate "$files" "$dirs" "$depth" "$repeat" "$long"
    exit 0
fi

# The demo: a small disk's worth of programs and documents with the usual
# suspects found twice, then random filler.
state=$(( 19910309 % 2147483648 ))
cd "$target"
mkdir -p DOS WINDOWS/SYSTEM GAMES/DOOM GAMES/KEEN TOOLS/PKZIP TOOLS/NORTON \
    PROJECTS/LEDGER/SRC PROJECTS/LEDGER/OLD PROJECTS/WEBSITE "My Documents/Letters" BACKUP/DOS BACKUP/PROJECTS
for dir in DOS BACKUP/DOS; do
    printf 'MS-DOS command interpreter\n' > "$dir/COMMAND.COM"
    printf 'DEVICE=HIMEM.SYS\nFILES=40\n' > "$dir/CONFIG.SYS"
done
printf 'DEVICE=HIMEM.SYS\nFILES=30\nBUFFERS=20\n' > BACKUP/DOS/CONFIG.SYS # differs from DOS\CONFIG.SYS
for dir in GAMES/DOOM GAMES/KEEN TOOLS/PKZIP TOOLS/NORTON PROJECTS/LEDGER; do
    printf 'Read me first: %s\n' "$dir" > "$dir/README.TXT"
    printf 'setup program\n' > "$dir/SETUP.EXE"
done
printf 'install notes\n' > GAMES/DOOM/INSTALL.TXT
printf 'install notes\n' > GAMES/KEEN/INSTALL.TXT
for dir in PROJECTS/LEDGER/SRC PROJECTS/LEDGER/OLD BACKUP/PROJECTS; do
    printf 'int main(void) { return 0; }\n' > "$dir/MAIN.C"
    printf 'all: ledger\n' > "$dir/MAKEFILE"
done
printf 'int main(void) { return 1; }\n' > PROJECTS/LEDGER/OLD/MAIN.C
printf '<html><body>Home</body></html>\n' > PROJECTS/WEBSITE/index.html
printf '<html><body>Old home</body></html>\n' > BACKUP/PROJECTS/index.html
printf 'Dear Sir,\n' > "My Documents/Letters/Letter to the bank.txt"
printf 'Dear Sir,\n' > "BACKUP/Letter to the bank.txt"
printf 'Dear Madam,\n' > "My Documents/Letters/letter to the bank.TXT.bak"
# Hidden and read-only files.
printf 'PATH=C:\\DOS\n' > DOS/.profile
printf 'PATH=C:\\DOS;C:\\TOOLS\n' > BACKUP/DOS/.profile
printf 'keep out\n' > WINDOWS/SYSTEM/.hidden.ini
mkdir -p .cache && printf 'never searched\n' > .cache/README.TXT
printf 'system setup\n' > WINDOWS/SYSTEM/SETUP.EXE
printf '[boot]\n' > WINDOWS/SYSTEM.INI
printf '[boot]\n' > BACKUP/SYSTEM.INI
head -c 150000 /dev/zero | tr '\0' 'x' > GAMES/DOOM/DOOM.WAD
head -c 150000 /dev/zero | tr '\0' 'y' > BACKUP/DOOM.WAD
chmod 444 DOS/COMMAND.COM BACKUP/DOS/COMMAND.COM WINDOWS/SYSTEM/SETUP.EXE

generate 300 30 4 30 10
# Fixed times, so every run of the demo shows the same list.
find "$target" -exec touch -h -d '1994-06-21 09:30:00' {} +
touch -d '1993-05-31 06:20:00' DOS/COMMAND.COM BACKUP/DOS/COMMAND.COM
touch -d '1995-08-24 12:00:00' WINDOWS/SYSTEM/SETUP.EXE
touch -d '2003-03-15 10:05:42' PROJECTS/LEDGER/SRC/MAIN.C
touch -d '1991-03-09 23:59:58' PROJECTS/LEDGER/OLD/MAIN.C
