<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Answers</name>
    <message>
        <source>No correct answer</source>
        <translation>Keine richtige Antwort</translation>
    </message>
    <message>
        <source>--%1--</source>
        <comment>the list&apos;s first item</comment>
        <translation>--%1--</translation>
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
        <translation>Aufruf: vantrelle-check [ORDNER]

Liest castles.txt und den Ordner pics in ORDNER (ohne Angabe im aktuellen Ordner) so,
wie Vantrelle sein Arbeitsverzeichnis liest, und meldet, was das Programm daraus macht:
Einträge je Regionsliste gegenüber 35, 49, 50 und 104, leere und ausgelassene Einträge,
durch Kürzen veränderte Namen, eine Byte-Order-Markierung, eine als UTF-16 oder UTF-32
gespeicherte Liste, Codes in Kleinbuchstaben, doppelte Namen, Namen, die sich weder
vorschlagen noch fotografieren lassen, Fotos, die fehlen, unlesbar, beschädigt oder
kleiner als die Fotofläche von 400x300 sind, Foto-Verknüpfungen, die aus pics
hinausführen, und Fotos, die keine Burg verwendet. Ein Foto, das in beiden Richtungen
mehr als doppelt so groß wie die Fläche ist, wird mit dem Anteil vermerkt, den die Fläche
zeigt; Hinweise lassen den Rückgabewert unverändert.

Um mit diesen Daten zu spielen, starten Sie Vantrelle damit: vantrelle ORDNER.

  -h, --help     diese Hilfe zeigen und beenden
      --version  die Version zeigen und beenden

Rückgabewert: 0, wenn jede Liste genau gefüllt ist und jedes Foto lädt, sonst 1,
2 bei einem Aufruffehler.
</translation>
    </message>
    <message>
        <source>cannot open the folder %1: %2</source>
        <translation>der Ordner %1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>internal error: %1</source>
        <translation>interner Fehler: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;vantrelle --help&apos; for more information.</source>
        <translation>»vantrelle --help« gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>cannot enter the folder %1: %2</source>
        <translation>in den Ordner %1 lässt sich nicht wechseln: %2</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>die Option %1 braucht einen Wert</translation>
    </message>
    <message>
        <source>one folder only</source>
        <translation>nur ein Ordner ist möglich</translation>
    </message>
    <message>
        <source>the folder name is empty</source>
        <translation>der Ordnername ist leer</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Vantrelle developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Copyright (C) 2026 Die Vantrelle-Entwickler
Lizenz GPLv3+: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie dürfen sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.
</translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>England</source>
        <translation>England</translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation>Irland</translation>
    </message>
    <message>
        <source>Scotland</source>
        <translation>Schottland</translation>
    </message>
    <message>
        <source>Wales</source>
        <translation>Wales</translation>
    </message>
</context>
<context>
    <name>DataCheck</name>
    <message>
        <source>code SCO</source>
        <translation>Code SCO</translation>
    </message>
    <message>
        <source>code ENG</source>
        <translation>Code ENG</translation>
    </message>
    <message>
        <source>2 in column 5</source>
        <translation>2 in Spalte 5</translation>
    </message>
    <message>
        <source>every entry</source>
        <translation>jeder Eintrag</translation>
    </message>
    <message>
        <source>%1... (%2 bytes)</source>
        <translation>%1... (%2 Bytes)</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>%1 leads to %2</source>
        <translation>%1 führt zu %2</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>eine Datei</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 ist %2</translation>
    </message>
    <message>
        <source>Vantrelle data check: %1</source>
        <translation>Vantrelle-Datenprüfung: %1</translation>
    </message>
    <message>
        <source>nothing to report</source>
        <translation>nichts zu melden</translation>
    </message>
    <message>
        <source>problem: %1</source>
        <translation>Problem: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s)</source>
        <translation>
            <numerusform>%n Problem</numerusform>
            <numerusform>%n Probleme</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n Hinweis</numerusform>
            <numerusform>%n Hinweise</numerusform>
        </translation>
    </message>
    <message>
        <source>Result: %1</source>
        <translation>Ergebnis: %1</translation>
    </message>
    <message>
        <source>Result: complete, and every photo loads</source>
        <translation>Ergebnis: vollständig, und jedes Foto lädt</translation>
    </message>
    <message>
        <source>cannot be read: %1%2; the program reports this at start and prepares no quiz</source>
        <translation>lässt sich nicht lesen: %1%2; das Programm meldet dies beim Start und bereitet kein Quiz vor</translation>
    </message>
    <message>
        <source>%1 entries on %2 lines</source>
        <translation>Einträge: %1, Zeilen: %2</translation>
    </message>
    <message>
        <source>the file is %1; save it as UTF-8</source>
        <translation>die Datei ist in %1 gespeichert; speichern Sie sie als UTF-8</translation>
    </message>
    <message>
        <source>the file begins with a byte-order mark, which is read as the first three bytes of line 1: that castle&apos;s code is the mark, so it is in no country list, and its column 5 falls on the code&apos;s second letter</source>
        <translation>die Datei beginnt mit einer Byte-Order-Markierung, die als die ersten drei Bytes von Zeile 1 gelesen wird: Der Code dieser Burg ist die Markierung, sie steht also in keiner Länderliste, und ihre Spalte 5 fällt auf den zweiten Buchstaben des Codes</translation>
    </message>
    <message>
        <source>a Ctrl-Z byte ends the list here; the %1 bytes after it are not read</source>
        <translation>ein Strg-Z-Byte beendet hier die Liste; die folgenden Bytes (%1) werden nicht gelesen</translation>
    </message>
    <message>
        <source>Region lists</source>
        <translation>Regionslisten</translation>
    </message>
    <message>
        <source>%1 (%2): </source>
        <translation>%1 (%2): </translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 of %2; the other %3 stay blank, with an empty name and no photo</source>
        <translation>%1 von %2; die übrigen %3 bleiben leer, ohne Namen und ohne Foto</translation>
    </message>
    <message numerus="yes">
        <source>%1 for %2; left out of this list: line(s) %3</source>
        <translation>
            <numerusform>%1 für %2; nicht in diese Liste aufgenommen: Zeile %3</numerusform>
            <numerusform>%1 für %2; nicht in diese Liste aufgenommen: Zeilen %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>%1: %2 is %3 times in this list, lines %4</source>
        <translation>%1: %2 steht %3-mal in dieser Liste, in den Zeilen %4</translation>
    </message>
    <message>
        <source>columns 1 to 6 are not all plain ASCII, so the code, the mark and the start of the name are taken from elsewhere in the line</source>
        <translation>die Spalten 1 bis 6 sind nicht alle reines ASCII, daher werden Code, Markierung und Namensanfang von anderer Stelle der Zeile genommen</translation>
    </message>
    <message>
        <source>the name %1 is trimmed to %2</source>
        <translation>der Name %1 wird zu %2 gekürzt</translation>
    </message>
    <message>
        <source>the code %1 has small letters; only ENG and SCO place a castle in a country list</source>
        <translation>der Code %1 enthält Kleinbuchstaben; nur ENG und SCO ordnen eine Burg einer Länderliste zu</translation>
    </message>
    <message>
        <source>the code %1 names no country (E, I, S or W first), so the slideshow shows none</source>
        <translation>der Code %1 nennt kein Land (E, I, S oder W am Anfang), daher zeigt die Diashow keines an</translation>
    </message>
    <message>
        <source>the name is empty: it cannot be offered or photographed</source>
        <translation>der Name ist leer: Er lässt sich weder vorschlagen noch fotografieren</translation>
    </message>
    <message>
        <source>the name %1 is too long for a file&apos;s path: its photo can never be opened</source>
        <translation>der Name %1 ist für einen Dateipfad zu lang: Sein Foto lässt sich nie öffnen</translation>
    </message>
    <message>
        <source>the name %1 holds a NUL byte: its photo can never be opened</source>
        <translation>der Name %1 enthält ein NUL-Byte: Sein Foto lässt sich nie öffnen</translation>
    </message>
    <message>
        <source>the name %1 makes a &quot;..&quot; folder of its photo path, which the program never opens</source>
        <translation>der Name %1 macht aus seinem Fotopfad einen Ordner „..“, den das Programm nie öffnet</translation>
    </message>
    <message>
        <source>the name %1 is not valid UTF-8; the bytes shown as \xHH appear as replacement marks</source>
        <translation>der Name %1 ist kein gültiges UTF-8; die als \xHH gezeigten Bytes erscheinen als Ersatzzeichen</translation>
    </message>
    <message>
        <source>the name %1 holds &quot;--&quot;, which marks the &quot;--No correct answer--&quot; item in the drop-down list</source>
        <translation>der Name %1 enthält „--“, womit der Eintrag „--Keine richtige Antwort--“ in der Auswahlliste gekennzeichnet ist</translation>
    </message>
    <message>
        <source>a castle named &quot;No correct answer&quot; cannot be told apart from the proposal of that name</source>
        <translation>eine Burg namens „No correct answer“ zählt wie der Vorschlag „Keine richtige Antwort“ und ist von ihm nicht zu unterscheiden</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>%1 is not a folder%2: no photo can be shown</source>
        <translation>%1 ist kein Ordner%2: Es lässt sich kein Foto zeigen</translation>
    </message>
    <message>
        <source>%1/ is missing%2: no photo can be shown</source>
        <translation>%1/ fehlt%2: Es lässt sich kein Foto zeigen</translation>
    </message>
    <message>
        <source>%1 photos looked at, %2 of them load</source>
        <translation>Fotos geprüft: %1, davon ladbar: %2</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 leads outside %2/, to %3; the program follows the link</source>
        <translation>%1 führt aus %2/ hinaus, zu %3; das Programm folgt der Verknüpfung</translation>
    </message>
    <message>
        <source>%1 is %2x%3, smaller than the %4x%5 photo area</source>
        <translation>%1 misst %2x%3 und ist kleiner als die Fotofläche von %4x%5</translation>
    </message>
    <message>
        <source>%1 shows %2 of its %3x%4 pixels; Options &gt; Fit photos to the area shows it whole</source>
        <translation>%1 zeigt %2 seiner %3x%4 Pixel; Optionen &gt; Fotos einpassen zeigt es ganz</translation>
    </message>
    <message>
        <source>%1 is the photo of no castle in the lists</source>
        <translation>%1 ist das Foto keiner Burg der Listen</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>Cannot open photo &quot;%1&quot;: %2</source>
        <translation>Das Foto „%1“ lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Cannot read photo &quot;%1&quot;: %2</source>
        <translation>Das Foto „%1“ lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Cannot decode photo &quot;%1&quot;: %2</source>
        <translation>Das Foto „%1“ lässt sich nicht decodieren: %2</translation>
    </message>
</context>
<context>
    <name>FolderChooser</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>Region</name>
    <message>
        <source>Scotland</source>
        <translation>Schottland</translation>
    </message>
    <message>
        <source>England</source>
        <translation>England</translation>
    </message>
    <message>
        <source>North-West Europe (I)</source>
        <translation>Nordwesteuropa (I)</translation>
    </message>
    <message>
        <source>North-West Europe (II)</source>
        <translation>Nordwesteuropa (II)</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Photo of %1</source>
        <translation>Foto von %1</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Castle</source>
        <translation>Burg</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>(nothing chosen)</source>
        <translation>(nichts gewählt)</translation>
    </message>
    <message>
        <source>✓ Right</source>
        <translation>✓ Richtig</translation>
    </message>
    <message>
        <source>✗ Wrong</source>
        <translation>✗ Falsch</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>castle and its country</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>TResultsWindow</name>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Judged questions</source>
        <translation>Bewertete Fragen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>player and score</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>(no score yet)</source>
        <translation>(noch kein Ergebnis)</translation>
    </message>
    <message>
        <source>Practise the missed castles</source>
        <translation>Verpasste Burgen üben</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TfVantrelle</name>
    <message>
        <source>Proposals: %1</source>
        <translation>Vorschläge: %1</translation>
    </message>
    <message>
        <source>%1 Correct: %2</source>
        <comment>verdict, then the right answer</comment>
        <translation>%1 Richtig wäre: %2</translation>
    </message>
    <message>
        <source>&quot;Vantrelle Help&quot;</source>
        <translation>„Vantrelle-Hilfe“</translation>
    </message>
    <message>
        <source>Select the number of players, a country/region, the number of answers that should be proposed and if the proposal &quot;No correct answer&quot; should be used or not. Note that your selections will only become active after choosing &quot;New quiz&quot; in the &quot;File&quot; menu. Push &quot;Start&quot;/&quot;Question&quot; to display a new photo, push &quot;Answer&quot; to validate your selection, done among the different proposals displayed.</source>
        <translation>Wählen Sie die Anzahl der Spieler, ein Land bzw. eine Region, die Anzahl der Antwortvorschläge und ob der Vorschlag „Keine richtige Antwort“ angeboten werden soll. Ihre Auswahl wird erst wirksam, wenn Sie im Menü „Datei“ den Eintrag „Neues Quiz“ wählen. Drücken Sie „Start“ bzw. „Frage“, um ein neues Foto zu zeigen, und „Antwort“, um Ihre Wahl unter den angezeigten Vorschlägen bewerten zu lassen.</translation>
    </message>
    <message>
        <source>About &quot;Vantrelle&quot;</source>
        <translation>Über „Vantrelle“</translation>
    </message>
    <message>
        <source>Photoquiz (plus slideshow), concerning the castles of Nort-West Europe (England, Scotland, Wales, Ireland).<byte value="xd"/>
<byte value="xd"/>
Version 1.0</source>
        <translation>Fotoquiz (mit Diashow) über die Burgen Nordwesteuropas (England, Schottland, Wales, Irland).<byte value="xd"/>
<byte value="xd"/>
Version 1.0</translation>
    </message>
    <message>
        <source>&quot;Vantrelle&quot; Info</source>
        <translation>„Vantrelle“ – Info</translation>
    </message>
    <message>
        <source>Origin of data and photos:<byte value="xd"/>
&quot;Vantrelle&quot; takes into account the castles listed on the website https://en.wikivoyage.org/wiki/Castles_in_Britain_and_Ireland. A great part of the photos are also taken from that site.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Herkunft der Daten und Fotos:<byte value="xd"/>
„Vantrelle“ berücksichtigt die Burgen, die auf der Website https://en.wikivoyage.org/wiki/Castles_in_Britain_and_Ireland aufgeführt sind. Ein großer Teil der Fotos stammt ebenfalls von dieser Seite.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Open castles</source>
        <translation>Burgen öffnen</translation>
    </message>
    <message>
        <source>Cannot open the castles in &quot;%1&quot;: %2</source>
        <translation>Die Burgen in „%1“ lassen sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>QUIZ: Castles in %1.</source>
        <translation>QUIZ: Burgen in %1.</translation>
    </message>
    <message>
        <source>Answer %1</source>
        <translation>Antwort %1</translation>
    </message>
    <message>
        <source>Quiz</source>
        <translation>Quiz</translation>
    </message>
    <message>
        <source>PRACTICE: Castles in %1.</source>
        <translation>ÜBUNG: Burgen in %1.</translation>
    </message>
    <message>
        <source>Castle %1/%2</source>
        <translation>Burg %1/%2</translation>
    </message>
    <message>
        <source>This answer is correct!</source>
        <translation>Diese Antwort ist richtig!</translation>
    </message>
    <message>
        <source>This answer is false!</source>
        <translation>Diese Antwort ist falsch!</translation>
    </message>
    <message>
        <source>Correct: %1</source>
        <translation>Richtig wäre: %1</translation>
    </message>
    <message>
        <source>Practice end</source>
        <translation>Übung beendet</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n castles right.</source>
        <translation>
            <numerusform>%1 von %n Burg richtig.</numerusform>
            <numerusform>%1 von %n Burgen richtig.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quiz end</source>
        <translation>Quiz beendet</translation>
    </message>
    <message>
        <source>All castles have been done. Quiz terminated.</source>
        <translation>Alle Burgen sind gefragt worden. Das Quiz ist beendet.</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>Diashow</translation>
    </message>
    <message>
        <source>Slideshow end</source>
        <translation>Diashow beendet</translation>
    </message>
    <message>
        <source>All castles have been shown. Slideshow terminated.</source>
        <translation>Alle Burgen sind gezeigt worden. Die Diashow ist beendet.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>castle and its country</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>File error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <source>Photo not found for %1</source>
        <translation>Kein Foto für %1 gefunden</translation>
    </message>
    <message>
        <source>The slideshow has been terminated by user.</source>
        <translation>Sie haben die Diashow beendet.</translation>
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
        <translation>Aufruf: vantrelle [OPTION]... [ORDNER]

Ein Fotoquiz über die Burgen Englands, Schottlands, Wales’ und Irlands. Liest castles.txt
und den Ordner pics in ORDNER oder, ohne ORDNER, im Arbeitsverzeichnis.

      --fit      jedes Foto ganz zeigen, auf die Fotofläche verkleinert, wie es
                 Optionen &gt; Fotos einpassen tut; ohne die Option zeigt die Fläche
                 die Mitte eines Fotos, das größer als 400x300 ist
  -h, --help     diese Hilfe zeigen und beenden
      --version  die Version zeigen und beenden

Auch Qts eigene Optionen werden angenommen, vor --: darunter -platform NAME,
-style NAME, -stylesheet DATEI, -reverse und -display HOST:BILDSCHIRM.

Ohne castles.txt im Ordner meldet das Programm „Datei nicht gefunden.“ und öffnet sich
ohne Quiz; vantrelle-check ORDNER meldet, was das Programm aus einem Ordner macht.

Rückgabewert: 0, wenn das Fenster geschlossen wird, 2 bei einem Aufruffehler oder einem
Ordner, in den sich nicht wechseln lässt.
</translation>
    </message>
</context>
<context>
    <name>WholePhoto</name>
    <message>
        <source>Whole photo</source>
        <translation>Ganzes Foto</translation>
    </message>
</context>
<context>
    <name>fVantrelle</name>
    <message>
        <source>Vantrelle</source>
        <translation>Vantrelle</translation>
    </message>
    <message>
        <source>QUIZ</source>
        <translation>QUIZ</translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation>Spieler 1</translation>
    </message>
    <message>
        <source>Player 1 name</source>
        <translation>Name von Spieler 1</translation>
    </message>
    <message>
        <source>This player&apos;s turn</source>
        <translation>Dieser Spieler ist am Zug</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>Spieler 2</translation>
    </message>
    <message>
        <source>Player 2 name</source>
        <translation>Name von Spieler 2</translation>
    </message>
    <message>
        <source>Player 1 score</source>
        <translation>Ergebnis von Spieler 1</translation>
    </message>
    <message>
        <source>Player 2 score</source>
        <translation>Ergebnis von Spieler 2</translation>
    </message>
    <message>
        <source>Castle photo</source>
        <translation>Foto der Burg</translation>
    </message>
    <message>
        <source> Answer 1</source>
        <translation> Antwort 1</translation>
    </message>
    <message>
        <source> Answer 4</source>
        <translation> Antwort 4</translation>
    </message>
    <message>
        <source> Answer 2</source>
        <translation> Antwort 2</translation>
    </message>
    <message>
        <source> Answer 5</source>
        <translation> Antwort 5</translation>
    </message>
    <message>
        <source> Answer 3</source>
        <translation> Antwort 3</translation>
    </message>
    <message>
        <source> Answer 6</source>
        <translation> Antwort 6</translation>
    </message>
    <message>
        <source>Answer proposals</source>
        <translation>Antwortvorschläge</translation>
    </message>
    <message>
        <source>Slide</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Right answer</source>
        <translation>Richtige Antwort</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>Diashow</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Number of players</source>
        <translation>Anzahl der Spieler</translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation>Land/Region</translation>
    </message>
    <message>
        <source>Slideshow interval</source>
        <translation>Diashow-Intervall</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>New quiz</source>
        <translation>Neues Quiz</translation>
    </message>
    <message>
        <source>Open castles…</source>
        <translation>Burgen öffnen …</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Whole photo</source>
        <translation>Ganzes Foto</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>1 player</source>
        <translation>1 Spieler</translation>
    </message>
    <message>
        <source>2 players</source>
        <translation>2 Spieler</translation>
    </message>
    <message>
        <source>Scotland (35 photos)</source>
        <translation>Schottland (35 Fotos)</translation>
    </message>
    <message>
        <source>England (49 photos)</source>
        <translation>England (49 Fotos)</translation>
    </message>
    <message>
        <source>North-West Europe I (50 photos)</source>
        <translation>Nordwesteuropa I (50 Fotos)</translation>
    </message>
    <message>
        <source>North-West Europe II (104 photos)</source>
        <translation>Nordwesteuropa II (104 Fotos)</translation>
    </message>
    <message>
        <source>  5 réponses</source>
        <translation>  5 Vorschläge</translation>
    </message>
    <message>
        <source>10 responses</source>
        <translation>10 Vorschläge</translation>
    </message>
    <message>
        <source>20 responses</source>
        <translation>20 Vorschläge</translation>
    </message>
    <message>
        <source>1,0 sec</source>
        <translation>1,0 s</translation>
    </message>
    <message>
        <source>1,5 sec</source>
        <translation>1,5 s</translation>
    </message>
    <message>
        <source>2,0 sec</source>
        <translation>2,0 s</translation>
    </message>
    <message>
        <source>3,0 sec</source>
        <translation>3,0 s</translation>
    </message>
    <message>
        <source>Enable &quot;No correct answer&quot;</source>
        <translation>„Keine richtige Antwort“ anbieten</translation>
    </message>
    <message>
        <source>Fit photos to the area</source>
        <translation>Fotos einpassen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Data/photos</source>
        <translation>Daten/Fotos</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Weiter</translation>
    </message>
</context>
</TS>
