// SPDX-License-Identifier: GPL-3.0-or-later
#include "area_scale.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

namespace cardgen {

namespace {

struct Tap {
    int source;
    std::uint32_t weight;
};

// For each target index, the source indices it covers and by how much. Source pixel i spans
// [i * to, (i + 1) * to) and target pixel j spans [j * from, (j + 1) * from): the weights of
// one target pixel add up to `from`.
std::vector<std::vector<Tap>> taps(int from, int to) {
    std::vector<std::vector<Tap>> result(to);
    for (int j = 0; j < to; ++j) {
        const std::int64_t begin = std::int64_t(j) * from, end = begin + from;
        for (int i = int(begin / to); i < from && std::int64_t(i) * to < end; ++i) {
            const std::int64_t lo = std::max<std::int64_t>(begin, std::int64_t(i) * to);
            const std::int64_t hi = std::min<std::int64_t>(end, std::int64_t(i + 1) * to);
            if (hi > lo)
                result[j].push_back({i, std::uint32_t(hi - lo)});
        }
    }
    return result;
}

} // namespace

QImage areaScale(const QImage& source, QSize target) {
    assert(target.width() <= source.width() && target.height() <= source.height());
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const auto across = taps(src.width(), target.width());
    const auto down = taps(src.height(), target.height());

    // First pass: sum across, keeping full precision, one row of sums per source row.
    std::vector<std::array<std::uint64_t, 3>> rows(std::size_t(target.width()) * src.height());
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            auto& sum = rows[std::size_t(y) * target.width() + x];
            sum = {0, 0, 0};
            for (const Tap& tap : across[x]) {
                sum[0] += std::uint64_t(qRed(line[tap.source])) * tap.weight;
                sum[1] += std::uint64_t(qGreen(line[tap.source])) * tap.weight;
                sum[2] += std::uint64_t(qBlue(line[tap.source])) * tap.weight;
            }
        }
    }

    const std::uint64_t total = std::uint64_t(src.width()) * src.height();
    QImage result(target, QImage::Format_RGB32);
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            std::array<std::uint64_t, 3> sum{0, 0, 0};
            for (const Tap& tap : down[y])
                for (int c = 0; c < 3; ++c)
                    sum[c] += rows[std::size_t(tap.source) * target.width() + x][c] * tap.weight;
            auto mean = [&](int c) { return int((sum[c] + total / 2) / total); };
            line[x] = qRgb(mean(0), mean(1), mean(2));
        }
    }
    return result;
}

} // namespace cardgen
