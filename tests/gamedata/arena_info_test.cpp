// Arena info as the game reads it: its token rules, its keys, its quirks.
#include "gamedata/arena_info.h"

#include <gtest/gtest.h>

#include "support/fuzz_seeds.h"

namespace {

struct Expected {
    std::string map, longName;
    std::vector<std::string> types;
};

// The sizes are asserted first, so that the indexing below never goes past either vector.
void ExpectInfos(const std::vector<ArenaInfo>& infos, const std::vector<Expected>& expected) {
    ASSERT_EQ(infos.size(), expected.size());
    for (std::size_t i = 0; i < infos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(infos[i].map, expected[i].map);
        EXPECT_EQ(infos[i].longName, expected[i].longName);
        EXPECT_EQ(infos[i].types, expected[i].types);
    }
}

TEST(ArenaInfo, ReadsBlocksByTheGamesTokenRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Expected> expected;
    };
    // 1500 characters is longer than a token may be. The parser is expected to keep the first
    // 1023.
    const std::string longToken(1500, 'x');
    // The NUL case builds its string with an explicit length of 19: nine characters for "{ map a
    // }", one for the NUL and nine for "{ map b }". Without that length the literal would stop at
    // the NUL, and the second block would not be in the text at all.
    const std::vector<Case> cases = {
        {"two blocks, with and without a long name",
         "{\n map \"hm_borg1\"\n longname \"Assimilation\"\n type \"ffa tourney team\"\n}\n"
         "{ map \"ctf_kln1\" type \"ctf\" }\n",
         {{"hm_borg1", "Assimilation", {"ffa", "tourney", "team"}}, {"ctf_kln1", "", {"ctf"}}}},
        {"keys in any case, bare words as values",
         "{ MAP dm17 LongName \"The Longest Yard\" TYPE \"FFA  Tourney\" bots \"a b\" fraglimit 10 }",
         {{"dm17", "The Longest Yard", {"FFA", "Tourney"}}}},
        {"comments of both kinds, and a brace inside quotes",
         "// a map pack\n{ /* first\n map */ map \"a}b\" // trailing note\n longname \"x // not a comment\" }",
         {{"a}b", "x // not a comment", {}}}},
        {"a repeated key: the last value counts",
         "{ map one map two longname \"First\" longname \"Second\" }", {{"two", "Second", {}}}},
        {"a value on the next line is no value: the next word is a key",
         "{ map\n\"hm_x\"\n longname \"L\" }", {{"", "L", {}}}},
        {"a value on the next line is no value: and a word after a key is its value",
         "{ map\n\"hm_x\" longname \"L\" }", {{"", "", {}}}},
        {"a line break inside a block comment keeps the value on its line",
         "{ map /* note\n */ \"hm_y\" }", {{"hm_y", "", {}}}},
        {"a quoted string may hold line breaks", "{ longname \"two\nlines\" map m }", {{"m", "two\nlines", {}}}},
        {"the text ends inside a block: it counts as read so far", "{ map \"open\" longname \"Half",
         {{"open", "Half", {}}}},
        {"an empty block", "{ }", {{"", "", {}}}},
        {"a stray word where a block should open ends the reading", "{ map a } junk { map b }", {{"a", "", {}}}},
        {"braces must stand alone", "{map a}", {}},
        {"bytes above 127 separate words outside quotes", "{ map caf\xc3\xa9 longname \"caf\xc3\xa9\" }",
         {{"caf", "caf\xc3\xa9", {}}}},
        {"a NUL ends the text", std::string("{ map a }\0{ map b }", 19), {{"a", "", {}}}},
        {"tokens keep 1023 characters", "{ map \"" + longToken + "\" }", {{std::string(1023, 'x'), "", {}}}},
        {"empty text", "", {}},
        {"only a comment", "/* unclosed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's text is handed to SaveFuzzSeed under the set name "info_blocks" before it is
        // parsed.
        SaveFuzzSeed("info_blocks", c.name, c.text);
        ExpectInfos(ParseArenaInfo(c.text), c.expected);
    }
}

TEST(ArenaInfo, TypesAreMatchedAsWholeWordsInAnyCase) {
    // Three blocks are parsed. The last is empty and has no types at all.
    const auto infos = ParseArenaInfo("{ type \"ffa CTF\" } { type \"ctfx teamctf\" } { }");
    ASSERT_EQ(infos.size(), 3u);
    // "CTF" matches "ctf" and "ffa" matches "FFA": case does not matter.
    EXPECT_TRUE(HasArenaType(infos[0], "ctf"));
    EXPECT_TRUE(HasArenaType(infos[0], "FFA"));
    // Neither "ctfx" nor "teamctf" is the whole word "ctf", so the second block has no match.
    EXPECT_FALSE(HasArenaType(infos[1], "ctf"));
    EXPECT_FALSE(HasArenaType(infos[2], "ctf"));
}

}  // namespace
