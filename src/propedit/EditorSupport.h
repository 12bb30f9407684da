#pragma once

// Shared by the editor family's sources; not part of the library's interface.

#include "propedit/PropEditor.h"

#include <QString>

#include <memory>
#include <optional>

template <typename T>
std::unique_ptr<TDFPropEditor> CreatePropEditor(QObject* owner, int count)
{
    return std::make_unique<T>(owner, count);
}

#define DF_DEFINE_PROPEDITOR(T, Base) \
    const TDFPropEditorClassInfo T::Class = {#T, &Base::Class, &CreatePropEditor<T>};
#define DF_DEFINE_NESTED_PROPEDITOR(T, Base) \
    const TDFPropEditorClassInfo T::Class = {#T, &Base::Class, nullptr};

// Decimal, or hexadecimal after "$" or "0x", with an optional sign; none when invalid.
std::optional<qint64> ParseInteger(const QString& text);

[[noreturn]] inline void RejectInvalidValue()
{
    throw EDFPropEditor(QString::fromLatin1(PropEditorMessages::InvalidValue));
}
