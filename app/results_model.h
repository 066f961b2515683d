#pragma once

#include "platform/photo_prefetch.h"
#include "quiz/verdicts.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TThumbnails;

// The questions judged so far as the rows of a table, one row each in the order asked. The
// Photo column's small pictures are decoded off the window's thread, the first time a row asks.
class TResultsModel : public QAbstractTableModel
{
public:
    // Column order of the rows.
    enum TColumn { cPhoto, cCastle, cCountry, cPlayer, cAnswer, cVerdict, cColumns };

    explicit TResultsModel(TVerdicts judged, TDecodeHold hold = {});
    ~TResultsModel() override;

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const TVerdict& Verdict(int row) const { return verdicts[static_cast<std::size_t>(row)]; }
    // The row's small picture, null until it is decoded; the first call starts its decode, and
    // dataChanged for the Photo cell tells when it is there.
    QImage RequestPicture(int row);

    // The size small pictures are scaled into.
    static QSize ThumbnailSize();
    // Decodes that need more memory than this (DecodeMemoryNeed) run one at a time.
    static constexpr std::uint64_t kHeavyDecodeBytes = std::uint64_t(64) << 20;

private:
    TVerdicts verdicts;
    std::unique_ptr<TThumbnails> thumbnails;
};

// What the Answer column shows for the judged bytes.
QString AnswerShown(const std::string& answer);
// What the Verdict column shows: a word and a mark.
QString VerdictShown(bool right);
