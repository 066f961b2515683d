// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/castle_list.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

struct TProposals
{
    // Sorted by bytes; a slot without a value had no distinct name left to fill it.
    std::vector<std::optional<std::string>> Names;
    std::string CorrectText; // kNoCorrectAnswer (scores.h) when the right name was left out
};

// Draws n distinct wrong names over the whole list, places the right one (or, one time in six
// when NoAnswer is on, leaves it out) and sorts the proposals by their bytes.
TProposals DrawProposals(int n, const std::string& CorrectName, bool NoAnswer, const TCastles& List,
    std::mt19937& source);
