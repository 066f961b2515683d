// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <cstdint>

// Paints a photo-like view of an imaginary castle in its landscape, without any text. The same
// size and seed always give the same picture.
QImage DrawCastleScene(int width, int height, std::uint32_t seed);
