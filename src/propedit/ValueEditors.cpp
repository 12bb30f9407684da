/*
 * Implements the floating, string, 64-bit, date/time and simple string-derived editors. Each
 * SetValue parses the text and calls RejectInvalidValue on input it cannot use, and each AllEqual
 * compares every selected value with index 0. The dialog editors copy the current text, hand the
 * copy to the installed hook and write it back only on OK. Dates and times are kept as floating
 * day counts, converted through one fixed UTC origin.
 */
#include "propedit/PropEditors.h"

#include "propedit/EditorSupport.h"
#include "propedit/PropertyDialogs.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QLocale>

#include <cmath>

DF_DEFINE_PROPEDITOR(TDFFloatPropEditor, TDFPropEditor)
DF_DEFINE_PROPEDITOR(TDFStringPropEditor, TDFPropEditor)
DF_DEFINE_PROPEDITOR(TDFInt64PropEditor, TDFPropEditor)
DF_DEFINE_PROPEDITOR(TDFComponentNamePropEditor, TDFStringPropEditor)
DF_DEFINE_PROPEDITOR(TDFDateTimePropEditor, TDFPropEditor)
DF_DEFINE_PROPEDITOR(TDFDatePropEditor, TDFDateTimePropEditor)
DF_DEFINE_PROPEDITOR(TDFTimePropEditor, TDFDateTimePropEditor)
DF_DEFINE_PROPEDITOR(TDFCaptionPropEditor, TDFStringPropEditor)
DF_DEFINE_PROPEDITOR(TDFFontNamePropEditor, TDFStringPropEditor)
DF_DEFINE_PROPEDITOR(TDFImeNamePropEditor, TDFStringPropEditor)
DF_DEFINE_PROPEDITOR(TDFFileNamePropEditor, TDFStringPropEditor)

// --- Floating point ---

namespace {
// Chooses the digit count for 'g' formatting from the property's type name; unknown names get 18.
// With "Single", for example, 7 digits turn 0.100000001490116 into "0.1".
int significantDigits(const QByteArray& type)
{
    if (type == "Single")
        return 7;
    if (type == "Double" || type == "Real")
        return 15;
    return 18;   // Extended, Comp, Currency
}
} // namespace

QString TDFFloatPropEditor::Value() const
{
    // General format; an exponent is written without "+" and leading zeros (1E20, 1E-7).
    QString text = QString::number(GetFloatValue(), 'g', significantDigits(GetPropInfo().TypeName)).toUpper();
    const int e = text.indexOf(QLatin1Char('E'));
    if (e < 0)
        return text;
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    exponent.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    // Only leading zeros of the exponent are stripped: "1E-07" gives exponent "07", then "7", and
    // the result is "1E-7". The size check keeps a lone "0".
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + exponent;
}

void TDFFloatPropEditor::SetValue(const QString& text)
{
    bool ok = false;
    // The C locale is tried first, so "1.5" parses anywhere. The system locale then accepts a
    // local form, such as a comma decimal separator.
    double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        v = QLocale::system().toDouble(text.trimmed(), &ok);
    // NaN and infinities count as invalid, just as unparsed text does.
    if (!ok || !std::isfinite(v))
        RejectInvalidValue();
    SetFloatValue(v);
}

bool TDFFloatPropEditor::AllEqual() const
{
    const double first = GetFloatValue(0);
    for (int i = 1; i < PropCount(); ++i)
        if (GetFloatValue(i) != first)
            return false;
    return true;
}

// --- Strings ---

QString TDFStringPropEditor::Value() const
{
    return GetStrValue();
}

void TDFStringPropEditor::SetValue(const QString& text)
{
    SetStrValue(text);
}

bool TDFStringPropEditor::AllEqual() const
{
    const QString first = GetStrValue(0);
    for (int i = 1; i < PropCount(); ++i)
        if (GetStrValue(i) != first)
            return false;
    return true;
}

void TDFCaptionPropEditor::Edit(QWidget* parent)
{
    const auto& hook = PropertyDialogs::installed().editText;
    if (!hook)
        return;
    // Works on a copy, so when the hook answers false the property stays untouched.
    QString text = GetStrValue();
    if (hook(parent, text))
        SetStrValue(text);
}

void TDFFontNamePropEditor::GetValues(QStringList& list) const
{
    // Appends to whatever the list already holds rather than replacing it.
    list << QFontDatabase::families();
}

void TDFImeNamePropEditor::GetValues(QStringList&) const
{
    // The platform has no list of named input methods to offer.
}

void TDFFileNamePropEditor::Edit(QWidget* parent)
{
    const auto& hook = PropertyDialogs::installed().chooseFile;
    if (!hook)
        return;
    QString fileName = GetStrValue();
    if (hook(parent, fileName))
        SetStrValue(fileName);
}

// --- 64-bit integers ---

QString TDFInt64PropEditor::Value() const
{
    return QString::number(GetInt64Value());
}

void TDFInt64PropEditor::SetValue(const QString& text)
{
    // ParseInteger decides which text is accepted; an empty optional means the text is invalid.
    const std::optional<qint64> v = ParseInteger(text);
    if (!v)
        RejectInvalidValue();
    SetInt64Value(*v);
}

bool TDFInt64PropEditor::AllEqual() const
{
    const qint64 first = GetInt64Value(0);
    for (int i = 1; i < PropCount(); ++i)
        if (GetInt64Value(i) != first)
            return false;
    return true;
}

// --- Dates and times ---

namespace {

const QDateTime& dayZero()
{
    // Built as UTC, so daylight-saving changes never shift the converted values. 1.5 is noon on
    // the day after this origin.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}

QDateTime fromDays(double days)
{
    // Rounded to whole milliseconds: 0.25 days is 21600000 ms, six in the morning of the origin
    // day.
    return dayZero().addMSecs(qint64(std::llround(days * 86400000.0)));
}

double toDays(const QDateTime& t)
{
    return double(dayZero().msecsTo(t)) / 86400000.0;
}

} // namespace

QString TDFDateTimePropEditor::Value() const
{
    const double days = GetFloatValue();
    if (days == 0)
        return {};
    const QLocale locale = QLocale::system();
    const QDateTime t = fromDays(days);
    if (!HasTime())
        return locale.toString(t.date(), QLocale::ShortFormat);
    if (!HasDate())
        return locale.toString(t.time(), QLocale::ShortFormat);
    return locale.toString(t, QLocale::ShortFormat);
}

void TDFDateTimePropEditor::SetValue(const QString& text)
{
    // Blank text stores 0, the value that Value shows as empty.
    if (text.trimmed().isEmpty()) {
        SetFloatValue(0);
        return;
    }
    const QLocale locale = QLocale::system();
    QDateTime t;
    if (!HasTime()) {
        const QDate d = locale.toDate(text.trimmed(), QLocale::ShortFormat);
        // A date that fails to parse makes t invalid too, so the check below rejects it.
        t = QDateTime(d, QTime(0, 0), Qt::UTC);
    } else if (!HasDate()) {
        const QTime tm = locale.toTime(text.trimmed(), QLocale::ShortFormat);
        // Time-only values sit on the origin's date, so the stored number is just the fraction.
        // 06:00 gives 0.25, and midnight gives 0, which Value then shows as empty.
        t = tm.isValid() ? QDateTime(dayZero().date(), tm, Qt::UTC) : QDateTime();
    } else {
        const QDateTime local = locale.toDateTime(text.trimmed(), QLocale::ShortFormat);
        // The parsed local date and time are relabelled as UTC with no offset conversion, so the
        // day count matches the digits typed.
        t = local.isValid() ? QDateTime(local.date(), local.time(), Qt::UTC) : QDateTime();
    }
    if (!t.isValid())
        RejectInvalidValue();
    SetFloatValue(toDays(t));
}
