#pragma once
// The DOS services (INT 21h) the program is written against, over the host.
// Everything above src/platform reaches the host file system, the keyboard
// and other programs only through these calls.
#include <cstddef>
#include <cstdint>

#include "platform/ByteFields.h"
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

constexpr uint8_t AttributeReadOnly = 0x01;
constexpr uint8_t AttributeHidden = 0x02;
constexpr uint8_t AttributeSystem = 0x04;
constexpr uint8_t AttributeVolume = 0x08;
constexpr uint8_t AttributeDirectory = 0x10;
constexpr uint8_t AttributeArchive = 0x20;
// Every file, hidden and system ones included; no directories, no volume label.
constexpr uint8_t AnyFileMask = AttributeReadOnly | AttributeHidden | AttributeSystem | AttributeArchive;

constexpr int ErrorFileNotFound = 2;
constexpr int ErrorPathNotFound = 3;
constexpr int ErrorAccessDenied = 5;
constexpr int ErrorNoMoreFiles = 18;
constexpr int ErrorWriteFault = 29;
constexpr int ErrorLockViolation = 33;
constexpr int ErrorBrokenPipe = 109;

// The disk transfer area of find first / find next, byte for byte as DOS lays
// it out: bytes 00h-14h belong to the search, then attribute (15h), packed
// time (16h), packed date (18h), size (1Ah) and the zero-terminated name (1Eh).
struct DirectorySearch {
    static constexpr int AttributeOffset = 0x15;
    static constexpr int TimeOffset = 0x16;
    static constexpr int DateOffset = 0x18;
    static constexpr int SizeOffset = 0x1A;
    static constexpr int NameOffset = 0x1E;
    uint8_t bytes[43] = {};

    uint8_t attribute() const { return bytes[AttributeOffset]; }
    uint16_t time() const { return readLittle16(bytes + TimeOffset); }
    uint16_t date() const { return readLittle16(bytes + DateOffset); }
    uint32_t size() const { return readLittle32(bytes + SizeOffset); }
    const char* name() const { return reinterpret_cast<const char*>(bytes + NameOffset); }
    // The 8 bytes time, date and size, back to back as the InfoRecord takes them.
    const uint8_t* timeDateSize() const { return bytes + TimeOffset; }
};

// INT 21h 2Ah and 2Ch: the local date and time now.
struct DateTime {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
DateTime currentDateTime();

// INT 21h 19h: the current drive, 0 = A.
uint8_t currentDrive();
// INT 21h 47h: the current directory of a drive (0 = current, 1 = A) without
// drive and leading backslash, empty for the root, into a 64-byte buffer.
// False when it can't be had (unknown drive, or longer than 63 characters).
bool currentDirectory(uint8_t drive, char* buffer64);
// INT 21h 4Eh / 4Fh: 0 and the DTA filled, or ErrorFileNotFound,
// ErrorPathNotFound or ErrorNoMoreFiles. The pattern is a DOS path whose last
// component may hold the wildcards * and ?.
int findFirst(const char* pattern, uint8_t attributeMask, DirectorySearch& dta);
int findNext(DirectorySearch& dta);
// The device and inode of a host file: which file it is, whatever its name.
struct EntryIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const EntryIdentity&) const = default;
};

// The file the area's last find first or find next returned (the entry
// itself: a link, not its target); false when the area holds no result.
bool foundIdentity(const DirectorySearch& area, EntryIdentity& identity);
// Its real name, as the host spells it, likewise.
bool foundHostName(const DirectorySearch& area, std::string& hostName);
// Its size in bytes, 4 GiB and more too (the area's size field stops at
// 4,294,967,295), likewise.
bool foundWholeSize(const DirectorySearch& area, uint64_t& size);
// Host text (a name, a path) as code page 437 text, to be shown: each UTF-8
// character as its glyph, '?' where there is none (or the bytes are not UTF-8).
std::string shownText(std::string_view hostText);

// The identity of the directory a DOS path names, as it is now; false when
// it names no directory reachable.
bool directoryIdentity(const char* dosPath, EntryIdentity& identity);

// INT 21h 41h: 0, ErrorFileNotFound, ErrorPathNotFound or ErrorAccessDenied.
// The entry is moved aside, checked and only then removed, so that only the
// object checked can go (a directory or a read-only file swapped in is put
// back). With the trash on, files go to the trash.
int deleteFile(const char* path);
// The same for the program's own files (tables, temporary files): removed
// outright, never to the trash.
int deleteOwnFile(const char* path);

// What a list of files recorded of one of them.
struct ListedEntry {
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t size = 0;
    bool identityKnown = false;
    EntryIdentity identity;
};
// One file of a run of removals (a Del, a purge) and, afterwards, how it went.
struct ListedRemoval {
    std::string path; // its DOS path
    ListedEntry listed;
    uint32_t row = 0; // its record in the tables
    // 0 when it went; ErrorFileNotFound when its name leads to no file and
    // no entry of its directory is that file (with the identity unknown:
    // nothing has the name); ErrorPathNotFound; ErrorAccessDenied for a file
    // that changed, another file under the name, a read-only file, one in
    // use, or a file that couldn't be moved aside without replacing.
    int status = ErrorAccessDenied;
    // When it was moved aside and couldn't be moved back: the host path it
    // lies under now, and the one it lay at.
    std::string strandedAs;
    std::string hostPath;
};
// Deletes (or trashes) each file only while it is the listed one: the object
// about to go, moved aside under a hidden name and examined, has the listed
// identity (when known), size, date and time, and is no directory. Before
// the first removal, each file's directory and host name (from one listing
// of each directory) are written with the rows and the trash setting to a
// record in recordDirectory (a DOS path ending in a backslash), on the disk,
// and locked while the run lasts; finishLeftRemovals reads it should the run
// be cut short. afterEach(i) is called once files[i] is done. 0, or
// ErrorWriteFault when the record can't be written (then nothing is removed).
int removeListedFiles(const char* recordDirectory, std::vector<ListedRemoval>& files,
                      const std::function<void(size_t done)>& afterEach);
// Records of runs cut short in recordDirectory that no program works on any
// more: a file still under its hidden name that passes its row's check is
// removed (or trashed, as recorded), any other goes back under its name or,
// when that is taken, NAME~N.EXT with the smallest free N.
void finishLeftRemovals(const char* recordDirectory);
// A removal's file that is not back under its own name: put back under
// another, or left under its hidden name (the move back failed).
struct RelocatedFile {
    std::string hostPath; // where it lay
    std::string nowAt;    // the host path it has now
    bool hidden = false;  // still under the hidden name of the removal
};
// Every such file of the run so far, in the order they came.
std::vector<RelocatedFile> relocatedFiles();
// The hidden names of the program's own removals (deleteOwnFile) that a
// killed run left in a directory (a DOS path ending in a backslash) go.
void removeOwnLeftovers(const char* directory);
// INT 21h 56h: renames a file within its directory or to another directory of
// the same drive. 0, ErrorFileNotFound, ErrorPathNotFound, or
// ErrorAccessDenied (also when the new name exists already).
int renameFile(const char* from, const char* to);
// A buffered stream on the file a DOS path names, opened with a C mode text
// ("rb", "wb", "rb+"); null when it can't be opened. A file created this way
// gets the DOS name it was given as its host name.
std::FILE* openStream(const char* path, const char* mode);
// Closes a stream of openStream, as fclose does, and forgets it as a file in
// use at once: its descriptor's number may be another thread's next.
int closeStream(std::FILE* stream);
// INT 21h 68h, commit file: what was written to the stream is on the disk
// when it returns, as a power loss would find it. 0, or ErrorWriteFault.
int commitFile(std::FILE* stream);
// INT 21h 42h from the end: the length of the stream's file, what was written
// to the stream included, without moving the stream; -1 when it can't be told.
int64_t streamLength(std::FILE* stream);
// The entries of a directory (a DOS path ending in a backslash) as they are
// now, created, renamed and deleted ones, are on the disk when it returns.
// 0, ErrorPathNotFound or ErrorWriteFault.
int commitDirectory(const char* path);
// An exclusive lock on a directory (a DOS path ending in a backslash), as
// INT 21h 5Ch locks a region of a file, among every program that asks for
// it; held until unlockDirectory or the end of the program, never passed to
// a program run from this one. 0 and the handle; ErrorLockViolation while
// another holder has it, or ErrorPathNotFound.
int lockDirectory(const char* path, int& handle);
void unlockDirectory(int handle);
// A lock on a file (a DOS path, never through a link), made when missing,
// among every program that asks for it: shared among many holders, or
// exclusive for one. Waits for it at most waitLimit milliseconds of the tick
// clock (WaitUntilGranted: as long as it takes); held until unlockFile or the
// end of the program, never passed to a program run from this one.
// 0 and the handle (also on a file system without locks, where the file is
// open but nothing is locked); ErrorLockViolation while another holder kept
// it past the wait; ErrorFileNotFound when it is missing and its directory
// can't be written; ErrorAccessDenied for an entry that is not a regular
// file (a link, a directory, a fifo) or can't be opened; ErrorPathNotFound.
inline constexpr uint32_t WaitUntilGranted = 0xFFFFFFFF;
int lockFile(const char* path, bool exclusive, uint32_t waitLimit, int& handle);
void unlockFile(int handle);
// The host path a DOS path stands for; false when it names nothing reachable.
bool hostPath(const char* dosPath, std::string& host);
// The host paths of some files of a directory (a DOS path ending in a
// backslash), each as hostPath gives it, from one walk to the directory and
// one listing of it: hostPaths[i] is empty where names[i] names nothing.
// False when the directory names nothing reachable.
bool hostPathsIn(const char* dosDirectory, const std::vector<std::string>& names, std::vector<std::string>& hostPaths);
// The host path a DOS path stands for as code page 437 text, to be shown:
// each UTF-8 character as its glyph, '?' where there is none (or the bytes
// are not UTF-8). False when it names nothing reachable.
bool hostPathText(const char* dosPath, std::string& text);
// Whether an 8.3 name matches a DOS wildcard pattern as find first matches
// it: name and extension each blank-padded, '*' filling the rest of its part
// with '?', '?' matching any character or the padding, letter case ignored.
bool matchesWildcard(const char* pattern, const char* shortName);
// Whether a text is a host path by the rule of the command line (a '/', no
// drive letter and colon, not a switch such as "/?").
bool isHostPath(const char* text);
// The DOS form of a host directory (absolute, relative to the working
// directory, or starting with "~/" for the user's home); false when it names
// nothing or no directory, or lies on no mapped drive.
bool dosPathOfHost(const char* hostPath, std::string& dosPath);
// Why a walk of the drives passed something over.
enum class PassedOverReason : uint8_t {
    TooDeep,          // a directory whose DOS path would be too long
    Unreadable,       // a directory whose entries can't be listed
    ReachedTwice,     // a directory the walk entered before, by another path or drive
    Hidden,           // a hidden directory, which a search for directories leaves out
    Link,             // a link to a directory, likewise
    System,           // a system directory (a drive's root, the program's own, a pseudo file system)
    AttributesUnread, // an entry whose attributes couldn't be read: neither file nor directory to DOS
    FileLink,         // a symbolic link to a file, or to nothing: never recorded as a file
    // A directory that couldn't be opened for want of descriptors, after the
    // walk gave back what it could: the process's (EMFILE), the system's (ENFILE).
    TooManyOpenFiles,
    TooManyOpenFilesInSystem,
};
struct PassedOver {
    std::string hostPath;
    PassedOverReason reason;
};
struct WalkReport {
    uint32_t directoriesEntered = 0;
    std::vector<PassedOver> passedOver; // in the order the walk met them
};
// A walk of directory trees, as a build makes it: from startDirectoryWalk to
// the next, each host directory (device and inode) is entered at most once,
// whatever path or drive leads to it. Its directories may have DOS paths of
// up to 67 characters, or with longPaths 243 (searches for directories show
// no deeper ones until the next walk starts); paths of up to 243 are
// resolved whatever the walk.
void startDirectoryWalk(bool longPaths = false);
// Find first as the walk's first search of a directory, which enters it:
// ErrorAccessDenied (and the DTA empty) when the directory must be passed
// over, because this walk entered it before or it can't be read (both
// recorded). On entering, the subdirectories that a search for directories
// (normal ones only) leaves out and the entries whose attributes couldn't be
// read are recorded. Its results leave out the symbolic links that are no
// directory (a link to a file is a second name of a file found elsewhere, or
// of nothing), and each is recorded. Otherwise as findFirst.
int findFirstEntering(const char* pattern, uint8_t attributeMask, DirectorySearch& dta);
// A directory the walk passes over for a reason of its own (a DOS path).
void passOverDirectory(const char* path, PassedOverReason reason);
// What the walk since startDirectoryWalk entered and passed over.
const WalkReport& directoryWalkReport();

// INT 21h 4Bh, load and execute, waiting for the end. arguments is the
// program name followed by its arguments, ended by a null pointer; null for
// none. 0 when it ran, else ErrorFileNotFound.
int execute(const char* program, const char* const* arguments);
// Whether execute runs the command interpreter for program: "COMMAND.COM"
// alone or as the last part of a path (after '\', '/' or ':'), in any case.
bool isCommandInterpreter(const char* program);
// Standard output, unchanged (the usage text, the shell's message).
void writeStandardOutput(const char* text);
// INT 21h 40h on handle 1: count bytes as they are, buffered, for output that
// is data (a listing piped to another program). 0, ErrorBrokenPipe when
// the reader went away (where SIGPIPE does not end the program), or
// ErrorWriteFault once a write has failed; flushStandardOutput writes out
// what is buffered.
int writeStandardOutputBytes(const char* bytes, size_t count);
int flushStandardOutput();
// Standard error (handle 2), unchanged: the line that says why a run ended.
void writeStandardError(const char* text);

// A monotonic clock in milliseconds, coarse (a few milliseconds a step) and
// as cheap to read as the BIOS tick count: for work that gathers what it
// draws by the time passed.
uint32_t tickMilliseconds();

// INT 21h 0Bh: true when a key is waiting. Never waits.
bool keyWaiting();
// INT 21h 07h: one character, waiting for it, without echo; an extended key
// gives 0 and then its scan code on the next call.
uint8_t readCharacter();

} // namespace dos
