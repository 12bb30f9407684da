#pragma once

#include "core/FontText.h"
#include "rtti/VclTypes.h"

#include <QObject>

// The font a control publishes: face, size, colour and style, as the inspector edits
// them and the templates store them. Raises changed() whenever a value changes.
class TFont : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(Vcl::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(Vcl::TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Charset", "TFontCharset")
    Q_CLASSINFO("Color", "TColor")
    Q_CLASSINFO("Name", "TFontName")
public:
    explicit TFont(QObject* parent = nullptr);

    const TFontData& Data() const { return m_data; }
    void SetData(const TFontData& data);
    void Assign(const TFont* source);

    int Charset() const { return m_data.Charset; }
    TColor Color() const { return m_data.Color; }
    int Height() const { return m_data.Height; }
    QString Name() const { return m_data.Name; }
    Vcl::TFontPitch Pitch() const { return Vcl::TFontPitch(m_data.Pitch); }
    int Size() const { return m_data.size(); }
    Vcl::TFontStyles Style() const { return Vcl::TFontStyles(int(m_data.Style)); }
    // Pixel height of the characters, whatever the sign of Height.
    int PixelHeight() const;

    void SetCharset(int value);
    void SetColor(TColor value);
    void SetHeight(int value);
    void SetName(const QString& value);
    void SetPitch(Vcl::TFontPitch value);
    void SetSize(int points);
    void SetStyle(Vcl::TFontStyles value);

signals:
    void changed();

private:
    TFontData m_data;
};
