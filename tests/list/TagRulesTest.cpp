// The rules of the tag menu's commands over small tables: groups with ties,
// deleted rows, one-file groups and rows whose details are unknown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list/TagRules.h"

using namespace list;

using namespace tables;

namespace {

// A row: name, state ('.' plain, 'T' tagged, 'X' deleted, '?' details
// unknown and plain, 'R' a plain reference row, 'Q' a tagged one), date,
// time, size, directory.
struct Row {
    std::string name;
    char state;
    uint16_t date;
    uint16_t time;
    uint32_t size;
    std::string directory;
};

class Rows : public TagRows {
public:
    explicit Rows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    int32_t count() const override { return static_cast<int32_t>(rows_.size()); }
    TableRecord row(int32_t record) const override {
        const Row& r = rows_[static_cast<size_t>(record)];
        TableRecord row;
        row.name = r.name;
        row.state = r.state == 'T' || r.state == 'Q' ? StoredState::Tagged
                    : r.state == 'X'                  ? StoredState::Deleted
                                                      : StoredState::Plain;
        row.reference = r.state == 'R' || r.state == 'Q';
        row.detailsKnown = r.state != '?';
        row.date = r.date;
        row.time = r.time;
        row.size = r.size;
        row.directory = r.directory;
        return row;
    }

private:
    std::vector<Row> rows_;
};

std::string statesText(const std::vector<RowState>& states) {
    std::string text;
    for (RowState state : states) text += state == RowTagged ? 'T' : state == RowDeleted ? 'X' : '.';
    return text;
}

// A: three with a tie of the newest and largest (rows 1 and 2); B: the first
// row deleted; C: one file; D: every row deleted; E: a row of unknown details.
const std::vector<Row> table = {
    {"A.TXT", '.', 100, 5, 10, "C:\\X\\"},     // 0
    {"A.TXT", '.', 200, 5, 30, "C:\\X\\Y\\"},  // 1
    {"A.TXT", 'T', 200, 5, 30, "C:\\Z\\"},     // 2
    {"B.TXT", 'X', 900, 9, 99, "C:\\X\\"},     // 3
    {"B.TXT", 'T', 300, 1, 5, "C:\\X\\"},      // 4
    {"B.TXT", '.', 300, 2, 5, "C:\\XY\\"},     // 5
    {"C.TXT", 'T', 100, 1, 1, "C:\\X\\"},      // 6
    {"D.TXT", 'X', 100, 1, 1, "C:\\X\\"},      // 7
    {"D.TXT", 'X', 100, 1, 1, "C:\\X\\"},      // 8
    {"E.TXT", '?', 0, 0, 0, ""},               // 9
    {"E.TXT", '.', 100, 1, 7, "C:\\Z\\"},      // 10
    {"E.TXT", '.', 100, 1, 3, "C:\\Z\\"},      // 11
};

} // namespace

TEST(TagRules, EachCommandOverGroupsWithTiesDeletedRowsAndOneFileGroups) {
    struct Case {
        TagCommand command;
        int32_t current;
        const char* pattern;
        const char* expected;
    };
    // Rows 0..2 A, 3..5 B, 6 C, 7..8 D, 9..11 E. The newest and the largest
    // of A tie (1 and 2): the first row is kept; B's deleted row is neither
    // kept nor tagged; C's one file is kept (untagged); E's unknown row is
    // left as it is by the rules that need details.
    const Case cases[] = {
        {TagCommand::KeepNewest, 0, nullptr, "T.T" "XT." "." "XX" "..T"},
        {TagCommand::KeepOldest, 0, nullptr, ".TT" "X.T" "." "XX" "..T"},
        {TagCommand::KeepLargest, 0, nullptr, "T.T" "X.T" "." "XX" "..T"},
        {TagCommand::KeepSmallest, 0, nullptr, ".TT" "X.T" "." "XX" ".T."},
        // The first live row, whatever its details.
        {TagCommand::KeepFirst, 0, nullptr, ".TT" "X.T" "." "XX" ".TT"},
        // C:\X\ itself, not C:\X\Y\; C:\XY\ is not below C:\X\; tags
        // elsewhere stay, deleted rows stay deleted.
        {TagCommand::Directory, 0, nullptr, "T.T" "XT." "T" "XX" "..."},
        {TagCommand::Tree, 0, nullptr, "TTT" "XT." "T" "XX" "..."},
        {TagCommand::Directory, 1, nullptr, ".TT" "XT." "T" "XX" "..."},
        // On a row whose directory is unknown nothing is tagged.
        {TagCommand::Tree, 9, nullptr, "..T" "XT." "T" "XX" "..."},
        {TagCommand::Pattern, 0, "b*", "..T" "XTT" "T" "XX" "..."},
        {TagCommand::Pattern, 0, "*.TXT", "TTT" "XTT" "T" "XX" "TTT"},
        {TagCommand::Pattern, 0, "e", "..T" "XT." "T" "XX" "TTT"},
        {TagCommand::InvertGroup, 2, nullptr, "TT." "XT." "T" "XX" "..."},
        {TagCommand::InvertGroup, 4, nullptr, "..T" "X.T" "T" "XX" "..."},
        {TagCommand::InvertGroup, 8, nullptr, "..T" "XT." "T" "XX" "..."},
        {TagCommand::UntagAll, 0, nullptr, "..." "X.." "." "XX" "..."},
    };
    const Rows rows(table);
    for (const Case& c : cases) {
        const NamePattern pattern(c.pattern ? c.pattern : "");
        const TagRequest request{c.command, c.current, c.pattern ? &pattern : nullptr};
        EXPECT_EQ(statesText(tagStates(rows, request)), c.expected)
            << "command " << static_cast<int>(c.command) << " on row " << c.current;
    }
}

TEST(TagRules, ReferenceRowsAreNeverTaggedAndKeepTheirGroups) {
    // F: a reference row, the newest and largest, between two others; G:
    // reference rows only; H: none, one tagged.
    const Rows rows({
        {"F.TXT", '.', 100, 5, 10, "C:\\A\\"}, // 0
        {"F.TXT", 'R', 300, 5, 30, "C:\\K\\"}, // 1
        {"F.TXT", '.', 200, 5, 20, "C:\\A\\"}, // 2
        {"G.TXT", 'R', 100, 5, 10, "C:\\K\\"}, // 3
        {"G.TXT", 'R', 100, 5, 10, "C:\\K\\"}, // 4
        {"H.TXT", '.', 100, 5, 10, "C:\\A\\"}, // 5
        {"H.TXT", 'T', 100, 5, 10, "C:\\A\\"}, // 6
    });
    struct Case {
        TagCommand command;
        int32_t current;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {TagCommand::KeepOldest, 0, nullptr, "T.T" ".." ".T"},
        {TagCommand::KeepSmallest, 0, nullptr, "T.T" ".." ".T"},
        {TagCommand::KeepFirst, 0, nullptr, "T.T" ".." ".T"},
        {TagCommand::Directory, 0, nullptr, "T.T" ".." "TT"},
        {TagCommand::Tree, 1, nullptr, "..." ".." ".T"},
        {TagCommand::Pattern, 0, "*.TXT", "T.T" ".." "TT"},
        {TagCommand::InvertGroup, 1, nullptr, "T.T" ".." ".T"},
        {TagCommand::InvertGroup, 3, nullptr, "..." ".." ".T"},
        {TagCommand::UntagAll, 0, nullptr, "..." ".." ".."},
    };
    for (const Case& c : cases) {
        const NamePattern pattern(c.pattern ? c.pattern : "");
        const TagRequest request{c.command, c.current, c.pattern ? &pattern : nullptr};
        EXPECT_EQ(statesText(tagStates(rows, request)), c.expected)
            << "command " << static_cast<int>(c.command) << " on row " << c.current;
    }
    // A tagged reference row (tagged before the directory was one) is kept
    // by the keep-one commands and untagged by I.
    const Rows tagged({{"F.TXT", 'Q', 1, 1, 1, "C:\\K\\"}, {"F.TXT", '.', 1, 1, 1, "C:\\A\\"}});
    EXPECT_EQ(statesText(tagStates(tagged, {TagCommand::KeepNewest, 0, nullptr})), ".T");
    EXPECT_EQ(statesText(tagStates(tagged, {TagCommand::InvertGroup, 0, nullptr})), ".T");
}

TEST(TagRules, KeepOneOfEachIdenticalSet) {
    // Rows with their sets: F has sets 1 and 2 and a row in none; in G the
    // set's first row is deleted and a reference row comes later; H was not
    // compared (no sets); in K the only other file of set 1 is deleted.
    struct SetRow {
        Row row;
        uint32_t set;
    };
    const std::vector<SetRow> table = {
        {{"F", '.', 1, 1, 1, "C:\\"}, 1},  {{"F", 'T', 1, 1, 1, "C:\\"}, 2}, {{"F", '.', 1, 1, 1, "C:\\"}, 1},
        {{"F", 'T', 1, 1, 1, "C:\\"}, 0},  {{"F", '.', 1, 1, 1, "C:\\"}, 2}, {{"G", 'X', 1, 1, 1, "C:\\"}, 1},
        {{"G", '.', 1, 1, 1, "C:\\"}, 1},  {{"G", 'R', 1, 1, 1, "C:\\K\\"}, 1}, {{"G", 'R', 1, 1, 1, "C:\\K\\"}, 1},
        {{"H", 'T', 1, 1, 1, "C:\\"}, 0},  {{"H", '.', 1, 1, 1, "C:\\"}, 0}, {{"K", 'X', 1, 1, 1, "C:\\"}, 1},
        {{"K", '.', 1, 1, 1, "C:\\"}, 1},
    };
    class SetRows : public Rows {
    public:
        explicit SetRows(const std::vector<SetRow>& rows) : Rows(plain(rows)) {
            for (const SetRow& row : rows) sets_.push_back(row.set);
        }
        TableRecord row(int32_t record) const override {
            TableRecord row = Rows::row(record);
            row.set = sets_[static_cast<size_t>(record)];
            return row;
        }

    private:
        static std::vector<Row> plain(const std::vector<SetRow>& rows) {
            std::vector<Row> out;
            for (const SetRow& row : rows) out.push_back(row.row);
            return out;
        }
        std::vector<uint32_t> sets_;
    };
    const SetRows rows(table);
    EXPECT_EQ(statesText(tagStates(rows, {TagCommand::KeepIdentical, 0, nullptr})), "..T.T" "XT.." ".." "X.")
        << "the first live row of a set kept, a reference row before any other";
    std::string copies;
    for (bool copy : identicalCopies(rows)) copies += copy ? '=' : '.';
    EXPECT_EQ(copies, "===.=" ".===" ".." "..");
    EXPECT_EQ(countTags(rows).identicalFiles, 7);
    // A set number no group of its size can have (a damaged DUPES.SET) is none.
    const SetRows damaged({{{"F", 'T', 1, 1, 1, "C:\\"}, 7}, {{"F", '.', 1, 1, 1, "C:\\"}, 7}});
    EXPECT_EQ(statesText(tagStates(damaged, {TagCommand::KeepIdentical, 0, nullptr})), "..");
    EXPECT_EQ(countTags(damaged).identicalFiles, 0);
}

TEST(TagRules, KeepOneNeverTagsEveryLiveFileOfAGroup) {
    const Rows rows(table);
    for (TagCommand command : {TagCommand::KeepNewest, TagCommand::KeepOldest, TagCommand::KeepLargest,
                               TagCommand::KeepSmallest, TagCommand::KeepFirst}) {
        const std::vector<RowState> states = tagStates(rows, {command, 0, nullptr});
        for (int32_t first = 0; first < rows.count();) {
            int32_t end = first;
            bool anyLive = false, onePlain = false;
            while (end < rows.count() && rows.row(end).name == rows.row(first).name) {
                anyLive = anyLive || states[static_cast<size_t>(end)] != RowDeleted;
                onePlain = onePlain || states[static_cast<size_t>(end)] == RowPlain;
                ++end;
            }
            EXPECT_EQ(onePlain, anyLive) << "group at " << first << ", command " << static_cast<int>(command);
            first = end;
        }
    }
}

TEST(TagRules, CountsOfTheMenu) {
    struct Case {
        std::vector<Row> rows;
        TagCounts expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0}},
        // A has every live file tagged (its deleted row doesn't count); B not.
        {{{"A", 'T', 0, 0, 10, "C:\\"}, {"A", 'X', 0, 0, 99, "C:\\"}, {"A", 'T', 0, 0, 5, "C:\\"},
          {"B", 'T', 0, 0, 7, "C:\\"}, {"B", '.', 0, 0, 1, "C:\\"}},
         {3, 22, 1}},
        // A purge leaves a reference row's file, tagged or not.
        {{{"A", 'T', 0, 0, 1, "C:\\"}, {"A", 'R', 0, 0, 1, "C:\\K\\"}, {"B", 'T', 0, 0, 1, "C:\\"},
          {"B", 'Q', 0, 0, 1, "C:\\K\\"}},
         {3, 3, 0}},
        // A group of deleted rows only has nothing left to lose.
        {{{"A", 'X', 0, 0, 1, "C:\\"}, {"A", 'X', 0, 0, 1, "C:\\"}}, {0, 0, 0}},
        // Sizes beyond 32 bits add up.
        {{{"A", 'T', 0, 0, 0xFFFFFFFF, "C:\\"}, {"A", 'T', 0, 0, 0xFFFFFFFF, "C:\\"}},
         {2, 0x1FFFFFFFEull, 1}},
    };
    for (const Case& c : cases) {
        const TagCounts counts = countTags(Rows(c.rows));
        EXPECT_EQ(counts.files, c.expected.files);
        EXPECT_EQ(counts.bytes, c.expected.bytes);
        EXPECT_EQ(counts.fullGroups, c.expected.fullGroups);
    }
}
