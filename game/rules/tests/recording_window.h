// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window for the rules alone: it keeps the pictures' positions, logs every call the rules
// make, and answers the Yes/No questions from a script.

#include "rules/game_window.h"
#include "rules/partita.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace tolvenare::testing {

class RecordingWindow : public GameWindow {
public:
    std::array<CardPosition, 41> positions{};
    std::vector<std::string> log; // "move", "music", "restart", "card sound", "win tune", ...
    std::vector<std::pair<std::string, std::string>> questions; // title, prompt
    std::deque<bool> answers;                                   // Yes is true
    bool soundOn = true;
    bool closed = false;
    bool logging = true; // off for long runs, which only count the win tunes
    int winTunes = 0;
    Partita* partita = nullptr; // set to let Nuova_Click start a new game

    void moveCard(int16_t card, float left, float top) override {
        positions[card] = {left, top};
        if (logging)
            record("move " + std::to_string(card));
    }
    CardPosition cardPosition(int16_t card) const override { return positions[card]; }
    bool cardSoundOn() const override { return soundOn; }
    void startMusic() override { record("music"); }
    void restartMusicIfFinished() override { record("restart"); }
    void playCardSound() override { record("card sound"); }
    void playWinTune() override {
        ++winTunes;
        record("win tune");
    }
    bool askYesNo(const std::string& title, const std::string& prompt) override {
        questions.emplace_back(title, prompt);
        record("ask");
        bool yes = answers.empty() ? false : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    void Nuova_Click() override {
        record("Nuova_Click");
        if (partita)
            partita->newGame();
    }
    void unload() override {
        record("unload");
        closed = true;
    }

    void record(std::string entry) {
        if (logging)
            log.push_back(std::move(entry));
    }

    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log)
            n += e == entry;
        return n;
    }
};

// Replays given values of u, then falls back to a fixed generator.
class ScriptedRandom : public RandomSource {
public:
    std::deque<float> values;
    int reseeds = 0;
    void reseed() override { ++reseeds; }
    float uniform() override {
        if (values.empty())
            return fallback_.uniform();
        float u = values.front();
        values.pop_front();
        return u;
    }

private:
    ClockRandom fallback_;
};

} // namespace tolvenare::testing
