// SPDX-License-Identifier: GPL-3.0-or-later
#include "media_folder.h"
#include "recording_surface.h"
#include "run/install_run.h"
#include "scripted_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace setup {

using Kind = RecordingSurface::Kind;
using Call = RecordingSurface::Call;

namespace {

constexpr double kFactor = 0.017453292519944444;
const std::string kTitle = "Installazione del solitario Tolvenare";

// One whole run on a 800 x 510 window, answered No, cut into the parts the picture is made of.
class DialRun : public ::testing::Test {
protected:
    void SetUp() override {
        writeMediaFolder();
        InstallRun run(surface_, ui_);
        EXPECT_THROW(run.Form_Activate(), ScriptedUi::ProgramEnded);
        passo_ = run.dial().Passo;
        gradi_ = run.dial().Gradi;
        std::copy_if(surface_.calls.begin(), surface_.calls.end(), std::back_inserter(calls_),
                     [](const Call& c) { return c.kind != Kind::Show; });
    }
    // The calls from `from` on of one kind, up to `most` of them or the first of another kind.
    std::vector<Call> runOf(std::vector<Call>::const_iterator& from, Kind kind,
                            size_t most = SIZE_MAX) const {
        std::vector<Call> run;
        while (from != calls_.cend() && from->kind == kind && run.size() < most)
            run.push_back(*from++);
        return run;
    }

    ScratchHome scratch_;
    RecordingSurface surface_{800, 510};
    ScriptedUi ui_{false};
    float passo_ = 0;
    int gradi_ = 0;
    std::vector<Call> calls_; // all but the shows
};

void expectRing(const std::vector<Call>& arcs, Colour (*shade)(int), float start, float end) {
    ASSERT_EQ(arcs.size(), 21u);
    for (size_t i = 0; i < arcs.size(); ++i) {
        const int j = 2 * static_cast<int>(i);
        EXPECT_EQ(arcs[i].x1, 400);
        EXPECT_EQ(arcs[i].y1, 255);
        EXPECT_EQ(arcs[i].radius, 170 - j);
        EXPECT_EQ(arcs[i].colour, shade(2 * j)) << "arc " << i;
        EXPECT_EQ(arcs[i].lineWidth, 2);
        EXPECT_EQ(arcs[i].start, start);
        EXPECT_EQ(arcs[i].end, end);
    }
}

Colour olive(int c) {
    return rgb(c, c, 0);
}
Colour red(int c) {
    return rgb(c, 0, 0);
}

void expectDiscWithNumber(std::vector<Call>::const_iterator& at, const std::string& number) {
    EXPECT_EQ(at->kind, Kind::Circle);
    EXPECT_EQ(at->x1, 400);
    EXPECT_EQ(at->y1, 255);
    EXPECT_EQ(at->radius, 130);
    EXPECT_EQ(at->colour, rgb(0, 0, 0));
    EXPECT_EQ(at->fill, rgb(0, 0, 0));
    ++at;
    EXPECT_EQ(at->kind, Kind::Text);
    EXPECT_EQ(at->text, number);
    EXPECT_EQ(at->x1, 400) << "the number starts at the disc's centre";
    EXPECT_EQ(at->y1, 255);
    EXPECT_EQ(at->colour, rgb(255, 255, 0));
    ++at;
}

} // namespace

TEST_F(DialRun, OpeningPictureGradientTitleRingAndFour) {
    EXPECT_EQ(passo_, 2.0f);
    auto at = calls_.cbegin();

    std::vector<Call> lines = runOf(at, Kind::Line);
    ASSERT_EQ(lines.size(), 256u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = 510 - 2 * static_cast<float>(i);
        EXPECT_EQ(lines[i].y1, y);
        EXPECT_EQ(lines[i].y2, y);
        EXPECT_EQ(lines[i].x1, 0);
        EXPECT_EQ(lines[i].x2, 800);
        EXPECT_EQ(lines[i].lineWidth, 2);
        EXPECT_EQ(lines[i].colour, rgb(0, 0, std::min<int>(i + 1, 255))) << "line at " << y;
    }

    std::vector<Call> titles = runOf(at, Kind::Text);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].text, kTitle);
    EXPECT_EQ(titles[0].x1, 20);
    EXPECT_EQ(titles[0].y1, 30);
    EXPECT_EQ(titles[0].colour, rgb(44, 44, 44));
    EXPECT_EQ(titles[1].text, kTitle);
    EXPECT_EQ(titles[1].x1, 16);
    EXPECT_EQ(titles[1].y1, 26);
    EXPECT_EQ(titles[1].colour, rgb(255, 255, 0));

    expectRing(runOf(at, Kind::Arc, 22), olive, 0, static_cast<float>(359 * kFactor));
    expectDiscWithNumber(at, " 4 ");
    EXPECT_EQ(at->kind, Kind::Arc) << "the turn follows";
}

TEST_F(DialRun, TurnPaintsEachDegreeRedAndCountsDownAtTheQuarters) {
    auto at = std::find_if(calls_.cbegin(), calls_.cend(),
                           [](const Call& c) { return c.kind == Kind::Text && c.text == " 4 "; });
    ASSERT_NE(at, calls_.cend());
    ++at;

    std::vector<std::string> countdown;
    for (int degree = 1; degree <= 360; ++degree) {
        if (degree % 90 == 0) {
            countdown.push_back(std::next(at)->text);
            expectDiscWithNumber(at, " " + std::to_string(4 - degree / 90) + " ");
            EXPECT_EQ(at->kind, Kind::Beep) << "beep at " << degree;
            ++at;
        }
        expectRing(runOf(at, Kind::Arc, 21), red, static_cast<float>((degree - 1) * kFactor),
                   static_cast<float>(degree * kFactor));
    }
    EXPECT_EQ(at, calls_.cend()) << "nothing is drawn after the band from 359 to 360 degrees";
    EXPECT_EQ(countdown, (std::vector<std::string>{" 3 ", " 2 ", " 1 ", " 0 "}));
    EXPECT_EQ(std::count_if(calls_.cbegin(), calls_.cend(),
                            [](const Call& c) { return c.kind == Kind::Beep; }),
              4);
}

TEST_F(DialRun, TheLastBandEndsAtAFullTurnAndTheCounterAt361) {
    const Call& last = calls_.back();
    EXPECT_EQ(last.kind, Kind::Arc);
    EXPECT_EQ(last.end, static_cast<float>(2 * 3.14159265358979323846));
    EXPECT_GT(static_cast<double>(last.end), 2 * 3.14159265358979323846);
    EXPECT_EQ(gradi_, 361);
    EXPECT_EQ(ui_.questions,
              std::vector<std::string>{"Si vuole creare un collegamento sulla scrivania?"});
}

// Every gradient line, title, ring, number and band is on the screen before the next step, and
// each beep sounds with its number already shown.
TEST_F(DialRun, EachStepIsShownBeforeTheNext) {
    const std::vector<Call>& all = surface_.calls;
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(), [](const Call& c) { return c.kind == Kind::Show; }),
        256 + 2 + 1 + 1 + 360 + 4);
    EXPECT_EQ(all.back().kind, Kind::Show);
    size_t arcsSinceShow = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind == Kind::Beep) {
            EXPECT_EQ(all[i - 1].kind, Kind::Show) << "call " << i;
        }
        arcsSinceShow = all[i].kind == Kind::Show ? 0 : arcsSinceShow + (all[i].kind == Kind::Arc);
        EXPECT_LE(arcsSinceShow, 21u) << "call " << i;
    }
}

} // namespace setup
