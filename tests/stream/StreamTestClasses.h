/*
 * Defines QObject classes whose published properties the stream property layer can read and set
 * through Qt's meta-object system. Q_CLASSINFO entries attach a stream type name, and sometimes a
 * default, to each property. Nested objects are owned through unique_ptr and reached by getters:
 * TTestControl holds a TTestEffect, which holds a TTestShadow, plus a TTestColorItems collection
 * of TTestColorItem. Their setters copy fields or do nothing, so loaded values have to go into the
 * existing object. TTestControl writes caption changes and Loaded() calls, each with its loading
 * flag, to an optional TTestLog, so a test can check the order of the loading steps.
 */
#pragma once

// Small published classes that follow the property layer's conventions, standing in
// for the scene controls.

#include "rtti/ComponentCollection.h"
#include "rtti/VclTypes.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

using TColor = qint32;

// Innermost nested object. Color is tagged TColor, so it can be matched against the named colour
// table; OffsetX is tagged Byte.
class TTestShadow : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(TColor Color MEMBER Color)
    Q_PROPERTY(int OffsetX MEMBER OffsetX)
    Q_CLASSINFO("Color", "TColor")
    Q_CLASSINFO("OffsetX", "Byte")
public:
    bool Enabled = false;
    TColor Color = 0;
    int OffsetX = 4;
};

class TTestEffect : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(TTestShadow* Shadow READ Shadow WRITE SetShadow)
    Q_PROPERTY(int Alpha MEMBER Alpha)
    Q_CLASSINFO("Alpha", "Byte")
public:
    TTestShadow* Shadow() const { return m_shadow.get(); }
    // Copies the three fields into the owned shadow instead of taking v, so the effect keeps its
    // own object; v must not be null.
    void SetShadow(TTestShadow* v)
    {
        m_shadow->Enabled = v->Enabled;
        m_shadow->Color = v->Color;
        m_shadow->OffsetX = v->OffsetX;
    }
    int Alpha = 100;

private:
    // Created with the effect, so Shadow() never returns null.
    std::unique_ptr<TTestShadow> m_shadow = std::make_unique<TTestShadow>();
};

class TTestColorItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(TColor Color MEMBER Color)
    Q_PROPERTY(int Alpha MEMBER Alpha)
    Q_CLASSINFO("Color", "TColor")
    Q_CLASSINFO("Alpha", "Byte")
public:
    TColor Color = 0;
    int Alpha = 100;
};

// A collection backed by owned items; Item and at use vector::at, so an index out of range throws
// std::out_of_range.
class TTestColorItems : public ComponentCollection {
    Q_OBJECT
public:
    int Count() const override { return int(m_items.size()); }
    QObject* Item(int index) const override { return m_items.at(size_t(index)).get(); }
    // Appends a fresh item with default Color 0 and Alpha 100 and returns it for the caller to
    // fill in.
    QObject* Add() override { return m_items.emplace_back(std::make_unique<TTestColorItem>()).get(); }
    void Clear() override { m_items.clear(); }
    // These calls are counted rather than acted on, so a test can check that every BeginUpdate was
    // matched by an EndUpdate.
    void BeginUpdate() override { ++updates; }
    void EndUpdate() override { ++updatesEnded; }

    TTestColorItem* at(int index) const { return m_items.at(size_t(index)).get(); }
    int updates = 0;
    int updatesEnded = 0;

private:
    std::vector<std::unique_ptr<TTestColorItem>> m_items;
};

// Records the loading protocol: which properties were written while loading, and when
// Loaded() ran.
class TTestLog {
public:
    QStringList events;
};

// Name and Hidden are STORED false, and PictureWidth has no setter. Effect and ColorItems have
// setters that ignore their argument, so their contents can only change through the returned
// objects. Tag and Cursor carry "default 0" in their class info.
class TTestControl : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName STORED false)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Cursor MEMBER Cursor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TColor FillColor MEMBER FillColor)
    Q_PROPERTY(int StratAlpha MEMBER StratAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle MEMBER GradualStyle)
    Q_PROPERTY(bool AutoSize MEMBER AutoSize)
    Q_PROPERTY(Vcl::TFontStyles Style MEMBER Style)
    Q_PROPERTY(int Charset MEMBER Charset)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(QByteArray Picture MEMBER Picture)
    Q_PROPERTY(TTestEffect* Effect READ Effect WRITE SetEffect)
    Q_PROPERTY(TTestColorItems* ColorItems READ ColorItems WRITE SetColorItems)
    Q_PROPERTY(int PictureWidth READ PictureWidth)
    Q_PROPERTY(QString Hidden MEMBER Hidden STORED false)
    Q_CLASSINFO("Name", "TComponentName")
    Q_CLASSINFO("Tag", "Integer default 0")
    Q_CLASSINFO("Cursor", "TCursor default 0")
    Q_CLASSINFO("Caption", "TCaption")
    Q_CLASSINFO("FillColor", "TColor")
    Q_CLASSINFO("StratAlpha", "Byte")
    Q_CLASSINFO("Charset", "TFontCharset")
public:
    // Q_INVOKABLE on the constructor lets the meta-object system create instances by class.
    Q_INVOKABLE explicit TTestControl(QObject* parent = nullptr) : QObject(parent) {}

    int Tag = 0;
    int Left = 0;
    int Cursor = 0;
    TColor FillColor = 0xFFFFFF;
    int StratAlpha = 0;
    Vcl::TGradualStyle GradualStyle = Vcl::gsHorizontal;
    bool AutoSize = false;
    Vcl::TFontStyles Style;
    int Charset = 1;
    double Ratio = 0;
    QByteArray Picture;
    QString Hidden;

    QString Caption() const { return m_caption; }
    // Each logged event records the object name and the loading flag at the moment of the call, so
    // a test can tell whether Caption was set during loading.
    void SetCaption(const QString& v)
    {
        m_caption = v;
        if (log)
            log->events << QStringLiteral("%1.Caption loading=%2").arg(objectName()).arg(m_loading);
    }
    TTestEffect* Effect() const { return m_effect.get(); }
    void SetEffect(TTestEffect*) {}
    TTestColorItems* ColorItems() const { return m_items.get(); }
    void SetColorItems(TTestColorItems*) {}
    int PictureWidth() const { return 0; }

    // Invokable so the flag and Loaded() can be reached through the meta-object by name.
    Q_INVOKABLE void SetLoading(bool value) { m_loading = value; }
    Q_INVOKABLE void Loaded()
    {
        if (log)
            log->events << QStringLiteral("%1.Loaded loading=%2").arg(objectName()).arg(m_loading);
    }
    bool Loading() const { return m_loading; }

    // Not owned; while it is null, no events are recorded.
    TTestLog* log = nullptr;

private:
    QString m_caption;
    bool m_loading = false;
    std::unique_ptr<TTestEffect> m_effect = std::make_unique<TTestEffect>();
    std::unique_ptr<TTestColorItems> m_items = std::make_unique<TTestColorItems>();
};

// Has no class info type tags and no invokable constructor, unlike TTestControl.
class TTestPanel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(int Height MEMBER Height)
public:
    explicit TTestPanel(QObject* parent = nullptr) : QObject(parent) {}
    int Width = 0;
    int Height = 0;
};
