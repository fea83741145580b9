// The lines of --list: columns, escapes and JSON.
#include <gtest/gtest.h>

#include "list/TableListing.h"

using namespace list;

TEST(TableListing, LinesOfTextAndJson) {
    ListedRecord plain;
    plain.group = 3;
    plain.size = 1234;
    plain.date = static_cast<uint16_t>((2003 - 1980) << 9 | 3 << 5 | 15);
    plain.time = static_cast<uint16_t>(10 << 11 | 5 << 5 | 21);
    plain.dosPath = "C:\\DOS\\A.TXT";
    plain.hostPath = "/home/me/a.txt";
    ListedRecord odd = plain;
    odd.state = RowTagged | RowReference; // tagged comes first
    odd.same = 2;
    odd.hostPath = "/t/a\tb\nc\\d\x01\x7F\"e\xE9\xC3\xA9\xC2\x9B";
    ListedRecord unknown = plain;
    unknown.state = RowDeleted | RowReference;
    unknown.detailsKnown = false;
    unknown.dosPath = "A.TXT";
    unknown.hostPath.clear();
    ListedRecord reference = plain;
    reference.state = RowReference;
    reference.same = 1;
    struct Case {
        const ListedRecord* record;
        ListFormat format;
        const char* line;
    };
    const Case cases[] = {
        {&plain, ListFormat::Text, "3\t\t1234\t2003-03-15 10:05:42\tC:\\\\DOS\\\\A.TXT\t/home/me/a.txt\t\n"},
        // JSON holds the escaped text as it stands: each of its backslashes escaped.
        {&plain, ListFormat::Json,
         "{\"group\":3,\"state\":\"\",\"size\":1234,\"modified\":\"2003-03-15 10:05:42\","
         "\"dos_path\":\"C:\\\\\\\\DOS\\\\\\\\A.TXT\",\"host_path\":\"/home/me/a.txt\",\"same\":null}\n"},
        {&reference, ListFormat::Text,
         "3\treference\t1234\t2003-03-15 10:05:42\tC:\\\\DOS\\\\A.TXT\t/home/me/a.txt\t1\n"},
        {&reference, ListFormat::Json,
         "{\"group\":3,\"state\":\"reference\",\"size\":1234,\"modified\":\"2003-03-15 10:05:42\","
         "\"dos_path\":\"C:\\\\\\\\DOS\\\\\\\\A.TXT\",\"host_path\":\"/home/me/a.txt\",\"same\":1}\n"},
        // Tab, line end, backslash; other controls, bytes that are not UTF-8
        // and C1 controls as \xHH; UTF-8 as it is.
        {&odd, ListFormat::Text,
         "3\ttagged\t1234\t2003-03-15 10:05:42\tC:\\\\DOS\\\\A.TXT\t/t/a\\tb\\nc\\\\d\\x01\\x7F\"e\\xE9\xC3\xA9\\xC2\\x9B\t2\n"},
        {&odd, ListFormat::Json,
         "{\"group\":3,\"state\":\"tagged\",\"size\":1234,\"modified\":\"2003-03-15 10:05:42\","
         "\"dos_path\":\"C:\\\\\\\\DOS\\\\\\\\A.TXT\",\"host_path\":\"/t/a\\\\tb\\\\nc\\\\\\\\d\\\\x01\\\\x7F\\\"e\\\\xE9\xC3\xA9\\\\xC2\\\\x9B\",\"same\":2}\n"},
        {&unknown, ListFormat::Text, "3\tdeleted\t\t\tA.TXT\t\t\n"},
        {&unknown, ListFormat::Json,
         "{\"group\":3,\"state\":\"deleted\",\"size\":null,\"modified\":\"\",\"dos_path\":\"A.TXT\",\"host_path\":\"\",\"same\":null}\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(listingLine(*c.record, c.format), c.line);
    // The byte E9 and the text \xE9 can't be told apart unless the backslash
    // is escaped before anything else.
    ListedRecord byte = unknown;
    byte.dosPath = "\xE9";
    ListedRecord text = unknown;
    text.dosPath = "\\xE9";
    EXPECT_NE(listingLine(byte, ListFormat::Json).find("\"dos_path\":\"\\\\xE9\""), std::string::npos);
    EXPECT_NE(listingLine(text, ListFormat::Json).find("\"dos_path\":\"\\\\\\\\xE9\""), std::string::npos);
    EXPECT_EQ(listingHeader(ListFormat::Text), "group\tstate\tsize\tmodified\tdos_path\thost_path\tsame\n");
    EXPECT_EQ(listingHeader(ListFormat::Json), "");
}
