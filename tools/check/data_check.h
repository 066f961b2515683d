// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ostream>
#include <string>

// Reads castles.txt and pics/ of the working directory as the program does and writes a plain
// text report of what it will make of them to out. Returns 0 when every region list is filled
// exactly and every photo loads, 1 otherwise. title names the data set in the report.
int CheckDataSet(std::ostream& out, const std::string& title);

// The bytes as readable text: printable ASCII and visible UTF-8 characters as they are,
// tabs as \t, other control characters (C1 ones too) and invalid bytes as \xHH for each byte,
// and characters that show as nothing or as a blank (no-break spaces, direction marks, ...) as
// <U+XXXX>.
std::string Readable(const std::string& bytes);
