// The letters of the tag menu and the colour they are shown in.
#include <gtest/gtest.h>

#include "list/TagCommand.h"
#include "list/TagMenu.h"

using namespace list;

TEST(TagMenuParts, EachLetterInEitherCaseIsItsCommand) {
    struct Case {
        KeyCode key;
        std::optional<TagCommand> command;
    };
    const Case cases[] = {
        {'N', TagCommand::KeepNewest},  {'n', TagCommand::KeepNewest},  {'O', TagCommand::KeepOldest},
        {'l', TagCommand::KeepLargest}, {'S', TagCommand::KeepSmallest}, {'f', TagCommand::KeepFirst},
        {'D', TagCommand::Directory},   {'t', TagCommand::Tree},         {'W', TagCommand::Pattern},
        {'i', TagCommand::InvertGroup}, {'U', TagCommand::UntagAll},     {'x', std::nullopt},
        {keys::Esc, std::nullopt},      {keys::Enter, std::nullopt},     {keys::F8, std::nullopt},
        {0x14E, std::nullopt}, // an extended key whose low byte is 'N'
    };
    for (const Case& c : cases) EXPECT_EQ(tagCommandOfKey(c.key), c.command) << c.key;
}

TEST(TagMenuParts, TheLetterStandsOutFromTheText) {
    struct Case {
        uint8_t window;
        uint8_t letter;
    };
    const Case cases[] = {
        {0x1E, 0x1F}, // yellow on blue: white on blue
        {0x1F, 0x1E}, // white on blue already: yellow
        {0x70, 0x7F}, // black on light grey: white on light grey
        {0x4F, 0x4E},
    };
    for (const Case& c : cases) EXPECT_EQ(hotLetterAttribute(c.window), c.letter) << int{c.window};
}
