// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/results_model.h"
#include "quiz/scores.h"
#include "tests/support/data_set.h"
#include "tests/support/temp_folder.h"

#include <QColor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Compared exactly with the colours the model gives, so a new shade in the model has to be
// repeated here.
const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);

// A quiz of two players as the Results window gets it: each kind of answer once, and a castle
// whose name is not valid UTF-8 (a Latin-1 "a circumflex").
TVerdicts Judged()
{
    // Each entry holds the castle with its country code, the player, the answer and whether it was
    // right; an empty answer means that nothing was chosen. The order matters: rows_data names
    // these entries by position, and the numbers in order_data are those positions plus one.
    return {
        { { "SCO", "Stirling Castle" }, "Anna", "Stirling Castle", true },
        { { "ENG", "Warwick Castle" }, "Zo\xc3\xab", "Windsor Castle", false },
        { { "WAL", "Conwy Castle" }, "Anna", "", false },
        { { "IRL", "Blarney Castle" }, "Zo\xc3\xab", kNoCorrectAnswer, false },
        { { "SCO", "Dunnottar Castle" }, "Anna", kNoCorrectAnswer, true },
        { { "ENG", "Ch\xe2teau Bois" }, "Zo\xc3\xab", "Ch\xe2teau Bois", true },
    };
}

// For a row or column out of range, index() gives an invalid index, so this also shows what data()
// answers to one.
QVariant Cell(const TResultsModel& model, int row, int column, int role = Qt::DisplayRole)
{
    return model.data(model.index(row, column), role);
}

} // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table, and the slot of the same name without the ending is then called once for each row of it.
class ResultsModelTest : public QObject
{
    Q_OBJECT

private slots:
    void shape()
    {
        // The columns are there even with no verdicts, so an empty table still has its seven
        // headers. The {} passed to the counts is the invalid index that stands for the root of
        // the table.
        const TResultsModel empty({});
        QCOMPARE(empty.rowCount({}), 0);
        QCOMPARE(empty.columnCount({}), 7);

        const TResultsModel model(Judged());
        QCOMPARE(model.rowCount({}), 6);
        QCOMPARE(model.columnCount({}), 7);
        // A table: no cell has rows or columns beneath it.
        const QModelIndex cell = model.index(0, TResultsModel::cCastle);
        QCOMPARE(model.rowCount(cell), 0);
        QCOMPARE(model.columnCount(cell), 0);
        // Six verdicts fill rows 0 to 5, so 6 is the first row past the end.
        QVERIFY(!model.index(6, 0).isValid());
        QVERIFY(!Cell(model, 6, TResultsModel::cCastle).isValid());
    }

    // The row column is a position in Judged(); the others are the texts and the colour expected
    // in that row's cells.
    void rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("castle");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("colour");

        // The mark is part of the text, so the cell can be told right from wrong without its
        // colour.
        const QString right = QStringLiteral("\u2713 Right");
        const QString wrong = QStringLiteral("\u2717 Wrong");
        const QString zoe = QStringLiteral("Zo\u00eb");
        QTest::newRow("right") << 0 << "Stirling Castle"
                               << "Scotland"
                               << "Anna"
                               << "Stirling Castle" << right << kGreen;
        QTest::newRow("wrong, second player")
            << 1 << "Warwick Castle"
            << "England" << zoe << "Windsor Castle" << wrong << kRed;
        // The stored answer is empty, but the cell must not be: a text in brackets takes its
        // place.
        QTest::newRow("nothing chosen") << 2 << "Conwy Castle"
                                        << "Wales"
                                        << "Anna"
                                        << "(nothing chosen)" << wrong << kRed;
        // The same answer, kNoCorrectAnswer, is wrong here and right in the next case; its text
        // stays the same and only the verdict differs.
        QTest::newRow("no correct answer, wrong")
            << 3 << "Blarney Castle"
            << "Ireland" << zoe << "No correct answer" << wrong << kRed;
        QTest::newRow("no correct answer, right") << 4 << "Dunnottar Castle"
                                                  << "Scotland"
                                                  << "Anna"
                                                  << "No correct answer" << right << kGreen;
        // The lone byte E2 is followed by a plain "t", so it is not valid UTF-8 and turns into a
        // single U+FFFD. The rest of the name survives, in the castle and the answer alike.
        QTest::newRow("name not valid UTF-8")
            << 5 << "Ch\ufffdteau Bois"
            << "England" << zoe << "Ch\ufffdteau Bois" << right << kGreen;
    }

    void rows()
    {
        // QTEST compares a value with the named column of the current data row. Row and castle are
        // fetched into variables instead because they are used again below.
        QFETCH(int, row);
        QFETCH(QString, castle);
        const TResultsModel model(Judged());
        // Numbers start at 1 while the model's rows start at 0.
        QCOMPARE(Cell(model, row, TResultsModel::cNumber).toInt(), row + 1);
        QCOMPARE(Cell(model, row, TResultsModel::cCastle).toString(), castle);
        QTEST(Cell(model, row, TResultsModel::cCountry).toString(), "country");
        QTEST(Cell(model, row, TResultsModel::cPlayer).toString(), "player");
        QTEST(Cell(model, row, TResultsModel::cAnswer).toString(), "answer");
        QTEST(Cell(model, row, TResultsModel::cVerdict).toString(), "verdict");
        QTEST(Cell(model, row, TResultsModel::cVerdict, Qt::ForegroundRole).value<QColor>(),
            "colour");
        // Only the verdict is coloured; the photo cell has no text, but a name for the ear.
        QVERIFY(!Cell(model, row, TResultsModel::cCastle, Qt::ForegroundRole).isValid());
        QVERIFY(!Cell(model, row, TResultsModel::cPhoto).isValid());
        QCOMPARE(Cell(model, row, TResultsModel::cPhoto, Qt::AccessibleTextRole).toString(),
            QStringLiteral("Photo of ") + castle);
        // The texts that may be cut short are whole in their tool tips; the others have none.
        for (const int column :
            { TResultsModel::cCastle, TResultsModel::cPlayer, TResultsModel::cAnswer })
            QCOMPARE(Cell(model, row, column, Qt::ToolTipRole), Cell(model, row, column));
        for (const int column : { TResultsModel::cNumber, TResultsModel::cPhoto,
                 TResultsModel::cCountry, TResultsModel::cVerdict })
            QVERIFY(!Cell(model, row, column, Qt::ToolTipRole).isValid());
        // Verdict() must give back the name as it was stored: for row 5 that is the byte E2, not
        // the replacement character shown in the cell.
        QCOMPARE(
            model.Verdict(row).Castle.Name, Judged()[static_cast<std::size_t>(row)].Castle.Name);
    }

    void header_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("title");

        // The position of a title is its section number, so this list must follow the order of the
        // model's columns.
        const char* const titles[]
            = { "No.", "Photo", "Castle", "Country", "Player", "Answer", "Verdict" };
        for (int section = 0; section < 7; ++section)
            QTest::addRow("%s", titles[section])
                << section << Qt::Horizontal << int(Qt::DisplayRole)
                << QVariant(QString::fromLatin1(titles[section]));
        // An empty QVariant is the expected answer to whatever has no title: row headers, roles
        // other than the text, and the sections -1 and 7 just outside the range 0 to 6.
        QTest::newRow("rows are not numbered")
            << 0 << Qt::Vertical << int(Qt::DisplayRole) << QVariant();
        QTest::newRow("no tool tip") << 2 << Qt::Horizontal << int(Qt::ToolTipRole) << QVariant();
        QTest::newRow("before the first column")
            << -1 << Qt::Horizontal << int(Qt::DisplayRole) << QVariant();
        QTest::newRow("past the last column")
            << 7 << Qt::Horizontal << int(Qt::DisplayRole) << QVariant();
    }

    void header()
    {
        QFETCH(int, section);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, role);
        const TResultsModel model(Judged());
        QTEST(model.headerData(section, orientation, role), "title");
    }

    // Each expected list gives the original numbers from top to bottom after sorting, so 4 in
    // first place means that the fourth entry of Judged() has moved to the top.
    void order_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QList<int>>("numbers"); // the No. column down the rows

        const auto up = Qt::AscendingOrder;
        const auto down = Qt::DescendingOrder;
        QTest::newRow("No., at first")
            << int(TResultsModel::cNumber) << up << QList<int> { 1, 2, 3, 4, 5, 6 };
        QTest::newRow("No., down")
            << int(TResultsModel::cNumber) << down << QList<int> { 6, 5, 4, 3, 2, 1 };
        // Blarney, Ch?teau, Conwy, Dunnottar, Stirling, Warwick
        QTest::newRow("Castle") << int(TResultsModel::cCastle) << up
                                << QList<int> { 4, 6, 3, 5, 1, 2 };
        // The six names all differ, so this is the exact reverse of the ascending order.
        QTest::newRow("Castle, down")
            << int(TResultsModel::cCastle) << down << QList<int> { 2, 1, 5, 3, 6, 4 };
        // A picture has no order of its own, so the list is the same as for the Castle column.
        QTest::newRow("Photo, by castle")
            << int(TResultsModel::cPhoto) << up << QList<int> { 4, 6, 3, 5, 1, 2 };
        // England, England, Ireland, Scotland, Scotland, Wales: ties in the order asked
        QTest::newRow("Country") << int(TResultsModel::cCountry) << up
                                 << QList<int> { 2, 6, 4, 1, 5, 3 };
        // Ties are not reversed with the direction: the Scottish rows stay 1, 5 and the English
        // ones 2, 6. Simply turning the ascending list round would give 3, 5, 1, 4, 6, 2.
        QTest::newRow("Country, down")
            << int(TResultsModel::cCountry) << down << QList<int> { 3, 1, 5, 4, 2, 6 };
        // Anna has the odd numbers and the other player the even ones, so within each player the
        // order asked must be kept.
        QTest::newRow("Player") << int(TResultsModel::cPlayer) << up
                                << QList<int> { 1, 3, 5, 2, 4, 6 };
        // (nothing chosen), Ch?teau Bois, No correct answer twice, Stirling, Windsor
        QTest::newRow("Answer") << int(TResultsModel::cAnswer) << up
                                << QList<int> { 3, 6, 4, 5, 1, 2 };
        // Wrong counts as less than right, so ascending order puts 2, 3, 4 on top; within each
        // group the order asked stays the same in both directions.
        QTest::newRow("Verdict, wrong first")
            << int(TResultsModel::cVerdict) << up << QList<int> { 2, 3, 4, 1, 5, 6 };
        QTest::newRow("Verdict, right first")
            << int(TResultsModel::cVerdict) << down << QList<int> { 1, 5, 6, 2, 3, 4 };
    }

    // Sorting moves whole rows: every cell of a row stays with its number.
    void order()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QList<int>, numbers);
        TResultsModel model(Judged());
        // Declared after the model it points to, so it is destroyed first.
        TResultsOrder sorted(&model);
        // Before any call of sort() the order is already by number, ascending, so a fresh table
        // shows the questions as they were asked.
        QCOMPARE(sorted.sortColumn(), int(TResultsModel::cNumber));
        QCOMPARE(sorted.sortOrder(), Qt::AscendingOrder);
        sorted.sort(column, order);
        QList<int> shown;
        for (int row = 0; row < sorted.rowCount(); ++row) {
            shown << sorted.data(sorted.index(row, TResultsModel::cNumber)).toInt();
            // ModelRow leads from a shown row back to the row in the model, which is the number
            // less one. Sorted by castle, shown row 0 has number 4, so it must give 3.
            const int asked = sorted.ModelRow(row);
            QCOMPARE(asked, shown.back() - 1);
            // Text and text colour of every column are compared with the model's own row, so a
            // cell left behind by the sort would be noticed.
            for (int c = 0; c < TResultsModel::cColumns; ++c)
                for (const int role : { int(Qt::DisplayRole), int(Qt::ForegroundRole) })
                    QCOMPARE(sorted.data(sorted.index(row, c), role), Cell(model, asked, c, role));
        }
        // Comparing the whole list also fails if the sorted view has dropped or added a row.
        QCOMPARE(shown, numbers);
    }

    // Only an exact, upper-case code gives a country. For an unknown, lower-case or empty one the
    // castle's name stands alone, with no comma after it.
    void castleAndCountry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Scotland") << "SCO"
                                  << "Dunvegan Castle, Scotland";
        QTest::newRow("Ireland") << "IRL"
                                 << "Dunvegan Castle, Ireland";
        QTest::newRow("no country of that letter") << "XYZ"
                                                   << "Dunvegan Castle";
        QTest::newRow("small letter") << "sco"
                                      << "Dunvegan Castle";
        QTest::newRow("no code") << ""
                                 << "Dunvegan Castle";
    }

    void castleAndCountry()
    {
        QFETCH(QString, code);
        QTEST(CastleAndCountry({ code.toStdString(), "Dunvegan Castle" }), "shown");
        // A name that is not valid UTF-8 is shown here with the same replacement character as in
        // the table.
        QCOMPARE(CastleAndCountry({ "ENG", "Ch\xe2teau Bois" }),
            QStringLiteral("Ch\ufffdteau Bois, England"));
    }

    // 1.5 is there because a fractional ratio can need rounding, which whole ratios cannot.
    void picture_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("1.5") << 1.5;
    }

    // The small picture is no part of the row until its decode is asked for and has arrived;
    // then the Photo cell says it changed and shows it, fitted to the thumbnail size in logical
    // pixels and decoded for the device pixels it covers.
    void picture()
    {
        QFETCH(qreal, ratio);
        const TWorkingFolder folder;
        TDataSet data;
        // Code and name match the first entry of Judged(), so it is row 0 whose picture can be
        // found.
        data.Add("SCO", '2', "Stirling Castle", TestPhoto(400, 300));
        data.Write(folder.Path());

        TResultsModel model(Judged());
        // Set before the request, since the picture is decoded for the device pixels this ratio
        // gives.
        model.SetDevicePixelRatio(ratio);
        // The spy must be listening before the request, or a quick decode could send its signal
        // unseen.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Nothing to show yet: the view gets an empty value until a picture has arrived.
        QVERIFY(!Cell(model, 0, TResultsModel::cPhoto, Qt::DecorationRole).isValid());
        // The first request returns at once with a null image; the picture itself comes later,
        // announced by dataChanged.
        QVERIFY(model.RequestPicture(0).isNull());
        // wait() runs the event loop, which lets the finished decode be delivered, and returns
        // false if no signal comes within 30 seconds.
        QVERIFY(changed.wait(30000));
        const QModelIndex cell = model.index(0, TResultsModel::cPhoto);
        // The first two arguments are the top left and bottom right of the changed area. Both are
        // the photo cell, so nothing else in the table needs repainting.
        QCOMPARE(changed.first().at(0).toModelIndex(), cell);
        QCOMPARE(changed.first().at(1).toModelIndex(), cell);

        const QImage shown
            = Cell(model, 0, TResultsModel::cPhoto, Qt::DecorationRole).value<QImage>();
        // The image is counted in device pixels: a side of 96 logical pixels would be 144 at a
        // ratio of 1.5. Because the image carries its ratio, its logical size stays that of the
        // thumbnail at every ratio.
        QCOMPARE(shown.size(), (QSizeF(TResultsModel::ThumbnailSize()) * ratio).toSize());
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(TResultsModel::ThumbnailSize()));
        // Asked again, the model now returns the finished picture instead of a null image.
        QCOMPARE(model.RequestPicture(0).size(), shown.size());
        // Row 1 was never requested, so it has no picture: an arriving decode fills only its own
        // row.
        QVERIFY(!Cell(model, 1, TResultsModel::cPhoto, Qt::DecorationRole).isValid());
    }
};

int main(int argc, char* argv[])
{
    // The model needs no widget: a plain GUI application is enough for its pictures.
    QGuiApplication application(argc, argv);
    // Made after the application and so destroyed before it; the wait in picture() needs the
    // application's event handling.
    ResultsModelTest test;
    // qExec returns the number of failed tests, so the process ends with 0 only if all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_results_model.moc"
