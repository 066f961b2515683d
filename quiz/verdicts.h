#pragma once

#include "catalogue/castle_list.h"

#include <random>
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

// A castle of the first count entries whose done flag is false, drawn as a question draws it:
// again and again from the high bits of one output times count. At least one flag among the
// first count must be false.
int DrawCastle(std::mt19937& source, const std::vector<bool>& done, int count);
