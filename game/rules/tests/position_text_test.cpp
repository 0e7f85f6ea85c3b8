// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/position_text.h"

#include <gtest/gtest.h>

using namespace tolvenare;

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 11;

// A legal position: the first deal's layout with the cards in order, column 2 empty.
std::string goodText() {
    std::string text;
    int card = 1;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            text += c == 1 ? "0" : std::to_string(card++);
            text += c + 1 < kColumns ? " " : "\n";
        }
    }
    return text;
}

// The text with the word at `line`, word index `word` (both from 1) replaced.
std::string withWord(std::string text, int line, int word, const std::string& replacement) {
    size_t pos = 0;
    for (int l = 1; l < line; ++l)
        pos = text.find('\n', pos) + 1;
    for (int w = 1; w < word; ++w)
        pos = text.find(' ', pos) + 1;
    const size_t end = text.find_first_of(" \n", pos);
    return text.replace(pos, end - pos, replacement);
}

} // namespace

TEST(PositionText, ReadsTheGamesFormatBack) {
    std::array<std::array<int16_t, 12>, 5> tavolo{};
    int16_t card = 40;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            tavolo[r][c] = c == 5 ? 0 : card--;
    const std::string text = formatPosition(tavolo);
    EXPECT_EQ(text.substr(0, 33), "40 39 38 37  0 36 35 34 33 32 31\n");
    const ParsedPosition parsed = parsePosition(text);
    ASSERT_TRUE(parsed.rows) << parsed.error.message;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            EXPECT_EQ((*parsed.rows)[r - 1][c - 1], tavolo[r][c]);
}

TEST(PositionText, AcceptsAnyBlanksAndTrailingEmptyLines) {
    std::string text = goodText();
    for (size_t pos = 0; (pos = text.find('\n', pos)) != std::string::npos; pos += 3)
        text.replace(pos, 1, "\r\n\t");
    EXPECT_TRUE(parsePosition("  " + text + "\n  \n").rows);
}

struct BadInput {
    const char* what;
    // Names the case in the test list, which would otherwise show its bytes.
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.what; }
    std::string text;
    int line;
    int column;
    const char* says;
};

class RefusedInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(RefusedInput, NamesLineAndColumn) {
    const BadInput& bad = GetParam();
    const ParsedPosition parsed = parsePosition(bad.text);
    ASSERT_FALSE(parsed.rows);
    EXPECT_EQ(parsed.error.line, bad.line);
    EXPECT_EQ(parsed.error.column, bad.column);
    EXPECT_NE(parsed.error.message.find(bad.says), std::string::npos) << parsed.error.message;
    EXPECT_EQ(parsed.error.message.find('\n'), std::string::npos);
}

// Row 1 reads "1 0 2 3 4 5 ...", with the 5 at column 11; row 3 "21 0 22 23 ...", its words
// starting at columns 1, 4, 6, 9, ...
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInput,
    ::testing::Values(
        BadInput{"too few gaps", withWord(goodText(), 3, 2, "5"), 3, 4,
                 "3 caselle vuote invece di 4: la carta 5 compare due volte (anche a riga 1, "
                 "colonna 11)"},
        BadInput{"too many gaps", withWord(goodText(), 3, 3, "0"), 4, 4,
                 "5 caselle vuote invece di 4: questa è la quinta"},
        BadInput{"duplicate", withWord(goodText(), 3, 3, "5"), 3, 6,
                 "la carta 5 compare due volte (anche a riga 1, colonna 11)"},
        BadInput{"41", withWord(goodText(), 3, 3, "41"), 3, 6, "41 non è una carta"},
        BadInput{"text", withWord(goodText(), 2, 1, "dieci"), 2, 1, "\"dieci\" non è un numero"},
        BadInput{"a sign", withWord(goodText(), 4, 11, "-3"), 4, 30, "\"-3\" non è un numero"},
        BadInput{"short row", withWord(goodText(), 2, 11, ""), 2, 29, "10 caselle invece di 11"},
        BadInput{"long row", withWord(goodText(), 1, 11, "10 0"), 1, 24, "casella in più"},
        BadInput{"three rows", goodText().substr(0, goodText().find("31 ")), 4, 1,
                 "riga vuota o mancante"},
        BadInput{"five rows", goodText() + "\n7\n", 6, 1, "riga in più"},
        BadInput{"nothing", "", 1, 1, "riga vuota o mancante"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });
