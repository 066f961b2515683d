// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "proposals.h"

#include "platform/random.h"
#include "scores.h"

#include <algorithm>
#include <set>

namespace {

// A list whose distinct names (besides the right one) are fewer than n cannot give n
// proposals: then every such name is proposed once and the remaining slots stay empty.
bool EnoughDistinctNames(int n, const std::string& CorrectName, const TCastles& List)
{
    std::set<std::string_view> names;
    for (const TCastle& castle : List) {
        if (castle.Name != CorrectName)
            names.insert(castle.Name);
        if (names.size() >= static_cast<std::size_t>(n))
            return true;
    }
    return false;
}

} // namespace

TProposals DrawProposals(int n, const std::string& CorrectName, bool NoAnswer, const TCastles& List,
    std::mt19937& source)
{
    TProposals result;
    result.CorrectText = CorrectName;
    result.Names.assign(static_cast<std::size_t>(n), std::nullopt);
    const int length = static_cast<int>(List.size());

    if (EnoughDistinctNames(n, CorrectName, List)) {
        for (int i = 0; i < n; ++i) {
            const std::string* name;
            do {
                name = &List[static_cast<std::size_t>(Random63(source, length))].Name;
            } while (*name == CorrectName
                || std::find(result.Names.begin(), result.Names.begin() + i, *name)
                    != result.Names.begin() + i);
            result.Names[static_cast<std::size_t>(i)] = *name;
        }
    } else {
        std::set<std::string> names;
        for (const TCastle& castle : List)
            if (castle.Name != CorrectName)
                names.insert(castle.Name);
        std::copy(names.begin(), names.end(), result.Names.begin());
    }

    if (!NoAnswer || RandomProduct(source, 6) != 0) {
        auto& slot = result.Names[static_cast<std::size_t>(Random63(source, n))];
        // On a short list the displaced name moves to a free slot, so every name stays offered.
        const auto free = std::find(result.Names.begin(), result.Names.end(), std::nullopt);
        if (slot && free != result.Names.end())
            *free = std::move(slot);
        slot = CorrectName;
    } else
        result.CorrectText = kNoCorrectAnswer;

    // Filled slots in byte order (std::string compares as unsigned char), empty slots last.
    std::stable_sort(result.Names.begin(), result.Names.end(),
        [](const std::optional<std::string>& a, const std::optional<std::string>& b) {
            if (!a || !b)
                return a.has_value() && !b.has_value();
            return *a < *b;
        });
    return result;
}
