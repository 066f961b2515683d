<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Answers</name>
    <message>
        <source>No correct answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1--</source>
        <comment>the list&apos;s first item</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckUsage</name>
    <message>
        <source>Usage: vantrelle-check [DIR]

Reads castles.txt and the pics folder of DIR (the current folder when none is given)
the way Vantrelle reads its working directory, and reports what the program will make
of them: entries per region list against 35, 49, 50 and 104, blank and left-out entries,
names changed by trimming, a byte-order mark, a list saved as UTF-16 or UTF-32, codes
in small letters, duplicate names, names that cannot be offered or photographed, photos
that are missing, unreadable, corrupt or smaller than the 400x300 photo area, photo links
that lead outside pics, and photos no castle uses. A photo more than twice the area both
ways is noted with the share of it that the area shows; notes leave the exit status as is.

To play with this data set, start Vantrelle on it: vantrelle DIR.

  -h, --help     show this help and exit
      --version  show the version and exit

Exit status: 0 when every list is filled exactly and every photo loads, 1 otherwise,
2 on a usage error.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open the folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>internal error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;vantrelle --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot enter the folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one folder only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Vantrelle developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>England</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scotland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wales</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataCheck</name>
    <message>
        <source>code SCO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code ENG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 in column 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1... (%2 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 leads to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a character device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a block device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantrelle data check: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>problem: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s)</source>
        <translation>
            <numerusform>%n problem</numerusform>
            <numerusform>%n problems</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
    <message>
        <source>Result: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result: complete, and every photo loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read: %1%2; the program reports this at start and prepares no quiz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries on %2 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is %1; save it as UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file begins with a byte-order mark, which is read as the first three bytes of line 1: that castle&apos;s code is the mark, so it is in no country list, and its column 5 falls on the code&apos;s second letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a Ctrl-Z byte ends the list here; the %1 bytes after it are not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2; the other %3 stay blank, with an empty name and no photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 for %2; left out of this list: line(s) %3</source>
        <translation>
            <numerusform>%1 for %2; left out of this list: line %3</numerusform>
            <numerusform>%1 for %2; left out of this list: lines %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is %3 times in this list, lines %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>columns 1 to 6 are not all plain ASCII, so the code, the mark and the start of the name are taken from elsewhere in the line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 is trimmed to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the code %1 has small letters; only ENG and SCO place a castle in a country list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the code %1 names no country (E, I, S or W first), so the slideshow shows none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name is empty: it cannot be offered or photographed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 is too long for a file&apos;s path: its photo can never be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 holds a NUL byte: its photo can never be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 makes a &quot;..&quot; folder of its photo path, which the program never opens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 is not valid UTF-8; the bytes shown as \xHH appear as replacement marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 holds &quot;--&quot;, which marks the &quot;--No correct answer--&quot; item in the drop-down list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a castle named &quot;No correct answer&quot; cannot be told apart from the proposal of that name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder%2: no photo can be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/ is missing%2: no photo can be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 photos looked at, %2 of them load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 leads outside %2/, to %3; the program follows the link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2x%3, smaller than the %4x%5 photo area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 shows %2 of its %3x%4 pixels; Options &gt; Fit photos to the area shows it whole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the photo of no castle in the lists</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open photo &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read photo &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot decode photo &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderChooser</name>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Region</name>
    <message>
        <source>Scotland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>England</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North-West Europe (I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North-West Europe (II)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Photo of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Castle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(nothing chosen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✗ Wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>castle and its country</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TResultsWindow</name>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Judged questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>player and score</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no score yet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Practise the missed castles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfVantrelle</name>
    <message>
        <source>Proposals: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Correct: %2</source>
        <comment>verdict, then the right answer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Vantrelle Help&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the number of players, a country/region, the number of answers that should be proposed and if the proposal &quot;No correct answer&quot; should be used or not. Note that your selections will only become active after choosing &quot;New quiz&quot; in the &quot;File&quot; menu. Push &quot;Start&quot;/&quot;Question&quot; to display a new photo, push &quot;Answer&quot; to validate your selection, done among the different proposals displayed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About &quot;Vantrelle&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photoquiz (plus slideshow), concerning the castles of Nort-West Europe (England, Scotland, Wales, Ireland).<byte value="xd"/>
<byte value="xd"/>
Version 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Vantrelle&quot; Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origin of data and photos:<byte value="xd"/>
&quot;Vantrelle&quot; takes into account the castles listed on the website https://en.wikivoyage.org/wiki/Castles_in_Britain_and_Ireland. A great part of the photos are also taken from that site.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open castles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the castles in &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUIZ: Castles in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quiz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRACTICE: Castles in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Castle %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This answer is correct!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This answer is false!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Practice end</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n castles right.</source>
        <translation>
            <numerusform>%1 of %n castles right.</numerusform>
            <numerusform>%1 of %n castles right.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quiz end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All castles have been done. Quiz terminated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All castles have been shown. Slideshow terminated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>castle and its country</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo not found for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The slideshow has been terminated by user.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Usage: vantrelle [OPTION]... [DIR]

A photo quiz about the castles of England, Scotland, Wales and Ireland. Reads castles.txt
and the pics folder of DIR, or of the working directory when no DIR is given.

      --fit      show each photo whole, scaled down to fit the photo area, as
                 Options &gt; Fit photos to the area does; without it the area shows
                 the middle of a photo larger than 400x300
  -h, --help     show this help and exit
      --version  show the version and exit

Qt&apos;s own options are accepted too, before --: among them -platform NAME,
-style NAME, -stylesheet FILE, -reverse and -display HOST:SCREEN.

Without castles.txt in the folder the program reports &quot;File not found.&quot; and opens with
no quiz; vantrelle-check DIR reports what the program will make of a folder.

Exit status: 0 when the window is closed, 2 on a usage error or a folder that cannot be
entered.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WholePhoto</name>
    <message>
        <source>Whole photo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>fVantrelle</name>
    <message>
        <source>Vantrelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUIZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 1 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This player&apos;s turn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 2 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 1 score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 2 score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Castle photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Answer 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Answer 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Answer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Answer 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Answer 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Answer 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer proposals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New quiz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open castles…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scotland (35 photos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>England (49 photos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North-West Europe I (50 photos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North-West Europe II (104 photos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  5 réponses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 responses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20 responses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1,0 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1,5 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2,0 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3,0 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable &quot;No correct answer&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit photos to the area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data/photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
