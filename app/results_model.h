// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/photo_prefetch.h"
#include "quiz/verdicts.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QSize>
#include <QSortFilterProxyModel>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TThumbnails;

// The questions judged so far as the rows of a table, one row each in the order asked. The
// Photo column's small pictures are those made ahead; one missing is decoded off the window's
// thread, the first time its row asks.
class TResultsModel : public QAbstractTableModel
{
public:
    // Column order of the rows.
    enum TColumn { cNumber, cPhoto, cCastle, cCountry, cPlayer, cAnswer, cVerdict, cColumns };
    // What a column sorts by: the number asked, a verdict's rightness, else the text shown (the
    // Photo column by its castle's name).
    static constexpr int SortRole = Qt::UserRole;

    // made: the small pictures made ahead, by row, null where missing; one at another device
    // pixel ratio than the window's is decoded again.
    explicit TResultsModel(TVerdicts judged, TDecodeHold hold = {}, std::vector<QImage> made = {});
    ~TResultsModel() override;

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const TVerdict& Verdict(int row) const { return verdicts[static_cast<std::size_t>(row)]; }
    // The row's small picture, null until it is decoded; the first call starts its decode, and
    // dataChanged for the Photo cell tells when it is there.
    QImage RequestPicture(int row);

    // The size small pictures are scaled into, in logical pixels.
    static QSize ThumbnailSize();
    // The same in the device pixels it covers at that ratio: what a small picture is made at.
    static QSize PictureFit(qreal ratio);
    // Decodes that need more memory than this (DecodeMemoryNeed) run one at a time.
    static constexpr std::uint64_t kHeavyDecodeBytes = std::uint64_t(64) << 20;
    // Small pictures are decoded for the device pixels they cover at this ratio, and carry it so
    // that they paint at ThumbnailSize. Set before the first request.
    void SetDevicePixelRatio(qreal ratio);

private:
    TVerdicts verdicts;
    std::unique_ptr<TThumbnails> thumbnails;
};

// The rows in the order chosen by a click on a column's header, the order asked at first. Ties
// keep the order asked.
class TResultsOrder : public QSortFilterProxyModel
{
public:
    explicit TResultsOrder(TResultsModel* model);

    // The row of the model shown at this row of the view.
    int ModelRow(int row) const;
};

// What the Answer column shows for the judged bytes.
QString AnswerShown(const std::string& answer);
// What the Verdict column shows: a word and a mark.
QString VerdictShown(bool right);
// A castle told by its name and country ("Dunvegan Castle, Scotland"); the name alone when its
// code names no country.
QString CastleAndCountry(const TCastle& castle);
