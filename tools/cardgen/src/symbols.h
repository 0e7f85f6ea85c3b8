// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card.h"

#include <QPainter>

namespace cardgen {

// The four suit symbols, each drawn upright and centred on the painter's origin. `size` is the
// symbol's height in card units (a coin's diameter). `ornate` adds the decoration of an ace.
void drawCoin(QPainter& painter, qreal size, bool ornate = false);
void drawCup(QPainter& painter, qreal size, bool ornate = false);
void drawClub(QPainter& painter, qreal size, bool ornate = false);
void drawSword(QPainter& painter, qreal size, bool ornate = false);

void drawSymbol(QPainter& painter, Suit suit, qreal size, bool ornate = false);

} // namespace cardgen
