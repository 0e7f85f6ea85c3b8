// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/position_text.h"

#include <algorithm>
#include <vector>

namespace tolvenare {

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 11;
constexpr int kCards = 40;

struct Token {
    int line;
    int column;
    std::string_view text;
};

ParsedPosition failure(int line, int column, std::string message) {
    return {std::nullopt, {line, column, std::move(message)}};
}

bool blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

// The whitespace-separated words of each line, with their columns.
std::vector<std::vector<Token>> splitLines(std::string_view text) {
    std::vector<std::vector<Token>> lines(1);
    int column = 1;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            lines.emplace_back();
            column = 1;
            ++i;
        } else if (blank(text[i])) {
            ++column;
            ++i;
        } else {
            size_t end = i;
            while (end < text.size() && text[end] != '\n' && !blank(text[end]))
                ++end;
            lines.back().push_back(
                {static_cast<int>(lines.size()), column, text.substr(i, end - i)});
            column += static_cast<int>(end - i);
            i = end;
        }
    }
    while (lines.size() > kRows && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string at(int line, int column) {
    return "riga " + std::to_string(line) + ", colonna " + std::to_string(column);
}

} // namespace

ParsedPosition parsePosition(std::string_view text) {
    const auto lines = splitLines(text);
    for (size_t extra = kRows; extra < lines.size(); ++extra)
        if (!lines[extra].empty())
            return failure(lines[extra].front().line, lines[extra].front().column,
                           "riga in più: la posizione ha 4 righe di 11 caselle");

    PositionRows rows{};
    std::array<const Token*, kCards + 1> seen{};
    std::vector<const Token*> gaps;
    for (int r = 0; r < kRows; ++r) {
        const int line = r + 1;
        if (r >= static_cast<int>(lines.size()) || lines[r].empty())
            return failure(line, 1, "riga vuota o mancante: la posizione ha 4 righe di 11 caselle");
        const auto& tokens = lines[r];
        if (tokens.size() < kColumns) {
            const int end = tokens.back().column + static_cast<int>(tokens.back().text.size());
            return failure(line, end,
                           "la riga ha " + std::to_string(tokens.size()) + " caselle invece di 11");
        }
        if (tokens.size() > kColumns)
            return failure(line, tokens[kColumns].column, "casella in più: la riga ha 11 caselle");
        for (int c = 0; c < kColumns; ++c) {
            const Token& token = tokens[c];
            int value = 0;
            for (char ch : token.text) {
                if (ch < '0' || ch > '9')
                    return failure(line, token.column,
                                   "\"" + std::string(token.text) +
                                       "\" non è un numero di carta (da 1 a 40, 0 per una "
                                       "casella vuota)");
                value = std::min(value * 10 + (ch - '0'), kCards + 1);
            }
            if (value > kCards)
                return failure(line, token.column,
                               std::string(token.text) +
                                   " non è una carta: le carte vanno da 1 a 40, 0 è una casella "
                                   "vuota");
            if (value == 0)
                gaps.push_back(&token);
            else if (seen[value] == nullptr)
                seen[value] = &token;
            rows[r][c] = static_cast<int8_t>(value);
        }
    }

    if (gaps.size() > 4)
        return failure(gaps[4]->line, gaps[4]->column,
                       std::to_string(gaps.size()) +
                           " caselle vuote invece di 4: questa è la quinta");
    // With every card once there are exactly 40 cards and so four gaps: report a repeated card,
    // naming the shortage of gaps it causes when there is one.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const Token& token = lines[r][c];
            const int card = rows[r][c];
            if (card == 0 || seen[card] == &token)
                continue;
            std::string why = "la carta " + std::to_string(card) + " compare due volte (anche a " +
                              at(seen[card]->line, seen[card]->column) + ")";
            if (gaps.size() < 4)
                why = std::to_string(gaps.size()) + " caselle vuote invece di 4: " + why;
            return failure(token.line, token.column, why);
        }
    return {rows, {}};
}

std::string formatPosition(const std::array<std::array<int16_t, 12>, 5>& tavolo) {
    std::string text;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const int16_t card = tavolo[r][c];
            if (c > 1)
                text += ' ';
            if (card < 10)
                text += ' ';
            text += std::to_string(card);
        }
        text += '\n';
    }
    return text;
}

} // namespace tolvenare
