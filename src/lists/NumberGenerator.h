#pragma once

#include <QString>

#include <functional>

class Database;

// The numbered records of "自动生成号码": prefix + number + suffix over a range, with
// optional leading zeros and exclusions.
struct NumberGeneration {
    enum Exclusion { ExcludeLastDigits = 0, ExcludeContainedDigits = 1 };

    qint64 start = 1;           // 0 to 2000000000
    qint64 end = 1;
    bool fixedWidth = true;     // "显示固定位数"
    int width = 0;              // 0 to 50
    QString prefix;
    QString suffix;
    int exclusionMode = ExcludeLastDigits;
    QString exclusion;          // comma-separated digits ("4,7"), or one text to look for

    static constexpr qint64 kMaxNumber = 2000000000;
    static constexpr int kMaxWidth = 50;

    QString format(qint64 n) const;
    // True when n is left out by the exclusion (decided on n itself, not its padding).
    bool excludes(qint64 n) const;
    // "first - last", formatted.
    QString preview() const;
    // The width the end number needs when fixed width is on and `width` is smaller.
    int widenedWidth() const;
    // Empty when the range may be generated, else the message to show.
    QString check() const;
};

// The exclusion field takes backspace, Enter and space always, a digit only when the
// text does not end in one (an all-selected text counts as empty), a comma only right
// after a digit.
bool exclusionKeyAccepted(const QString& text, bool allSelected, QChar key);

namespace GenerationTexts {
inline const QString kStartEqualsEnd = QStringLiteral("起始数和结束数不能相同！");
inline const QString kStartAboveEnd = QStringLiteral("起始数不能大于结束数！");
}

struct GenerationResult {
    qint64 appended = 0;
    bool cancelled = false;
    // The duplicate-number prompt when a generated number exists already in any list;
    // nothing is then appended.
    QString error;
};

// Appends the records to a list in one transaction: a number that exists already, or a
// cancel through `progress`, leaves the list as it was. Throws DbError for other failures
// (also rolled back).
GenerationResult generateNumbers(Database& db, int groupId, const NumberGeneration& settings,
                                 const std::function<bool(qint64 done, qint64 total)>& progress = {});

// "抽奖名单已存在记录\"number\"，不能重复！"
QString duplicateNumberMessage(const QString& number);
