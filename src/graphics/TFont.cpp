/*
 * Keeps a control's font as one TFontData value. Every setter copies the data, changes one field
 * and passes the copy to SetData. SetData stores it and emits changed() only when it differs, so
 * assigning an equal value raises no signal.
 */
#include "graphics/TFont.h"

#include <cstdlib>

TFont::TFont(QObject* parent) : QObject(parent) {}

void TFont::SetData(const TFontData& data)
{
    if (m_data == data)
        return;
    m_data = data;
    emit changed();
}

void TFont::Assign(const TFont* source)
{
    // A null source or self-assignment leaves the font untouched and emits nothing.
    if (source && source != this)
        SetData(source->m_data);
}

int TFont::PixelHeight() const
{
    // Height -16 and Height 16 both give 16.
    return std::abs(m_data.Height);
}

void TFont::SetCharset(int value)
{
    TFontData d = m_data;
    d.Charset = quint8(value);
    SetData(d);
}

void TFont::SetColor(TColor value)
{
    TFontData d = m_data;
    d.Color = value;
    SetData(d);
}

void TFont::SetHeight(int value)
{
    TFontData d = m_data;
    d.Height = value;
    SetData(d);
}

void TFont::SetName(const QString& value)
{
    TFontData d = m_data;
    d.Name = value;
    SetData(d);
}

void TFont::SetPitch(Vcl::TFontPitch value)
{
    TFontData d = m_data;
    d.Pitch = quint8(value);
    SetData(d);
}

void TFont::SetSize(int points)
{
    TFontData d = m_data;
    d.setSize(points);
    SetData(d);
}

void TFont::SetStyle(Vcl::TFontStyles value)
{
    TFontData d = m_data;
    // Only the low four bits of the style set are kept.
    d.Style = quint8(value.toInt() & 0x0F);
    SetData(d);
}
