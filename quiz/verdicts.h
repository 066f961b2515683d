// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/castle_list.h"

#include <string>
#include <vector>

// One judged question, as it stood at the verdict.
struct TVerdict
{
    TCastle Castle;
    std::string Player; // the text of the answering player's name box, UTF-8
    std::string Answer; // the judged bytes; empty when nothing was chosen
    bool Right = false;
};
using TVerdicts = std::vector<TVerdict>;

// The castles answered wrong, each once, in the order they were asked.
TCastles MissedCastles(const TVerdicts& verdicts);
