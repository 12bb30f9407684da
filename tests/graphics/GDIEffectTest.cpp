/*
 * Tests TAEffect's text form and its change notifications. EffectToString writes the fields as
 * hexadecimal digits and EffectFromString reads them back. On any non-hexadecimal character it
 * returns false, leaves the effect unchanged and raises no change event. Empty text is accepted
 * and changes nothing. Short text fills the leading shadow fields and zeroes the rest.
 * ChangeCounter counts OnChange calls, showing which setters raise them and that Assign copies
 * without raising any.
 */
#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"

#include "TestSupport.h"

#include <gtest/gtest.h>


#include <stdexcept>

namespace {

// The exact text a default-constructed TAEffect writes. Tests compare against it to tell that an
// effect was left untouched.
const QString kDefaultEffect =
    QStringLiteral("0000000000032000400030000080FF0000FFFF000000000FF0100064000000");

struct ChangeCounter {
    int count = 0;
    // The handler captures this, so the counter must stay alive while any effect can still call
    // it.
    TNotifyClass::ChangeHandler handler()
    {
        return [this](TNotifyClass*) { ++count; };
    }
};

TEST(EffectString, DefaultEffectIsTheKnownTextAndReadsBackToEveryDefault)
{
    TAEffect effect;
    EXPECT_EQ(EffectToString(effect), kDefaultEffect);

    // Starting from altered values shows that reading overwrites every field, not only the ones
    // that differ from the text.
    TAEffect changed;
    changed.SetAlpha(7);
    changed.Shadow()->SetEnabled(true);
    changed.Outline()->SetLineSize(9);
    ASSERT_TRUE(EffectFromString(changed, kDefaultEffect));
    EXPECT_EQ(EffectToString(changed), kDefaultEffect);
    EXPECT_EQ(changed.Alpha(), 100);
    EXPECT_EQ(changed.Gradual()->StartColor(), 0x0080FF);
    EXPECT_EQ(changed.Gradual()->EndColor(), 65535);
    EXPECT_EQ(changed.Outline()->Color(), 255);
    EXPECT_EQ(changed.Shadow()->OffsetY(), 3);
}

TEST(EffectString, EveryFieldRoundTripsIncludingANegativeAngle)
{
    TAEffect e;
    e.Shadow()->SetEnabled(true);
    e.Shadow()->SetColor(0x123456);
    e.Shadow()->SetAlpha(77);
    e.Shadow()->SetOffsetX(9);
    e.Shadow()->SetOffsetY(250);
    e.Gradual()->SetEnabled(true);
    e.Gradual()->SetStartColor(0x00ABCDEF);
    e.Gradual()->SetEndColor(0x00010203);
    e.Gradual()->SetReverse(true);
    e.Gradual()->SetStyle(Vcl::gsRightDiagonal);
    e.Outline()->SetEnabled(true);
    e.Outline()->SetColor(0x00FF00FF);
    e.Outline()->SetLineSize(200);
    e.Outline()->SetHollow(true);
    e.SetAlpha(60);
    e.SetAngle(-90);
    e.SetHorzMirror(true);
    e.SetVertMirror(true);

    const QString text = EffectToString(e);
    // For this effect the text is 62 characters, and the slice checked below holds the negative
    // angle.
    ASSERT_EQ(text.size(), 62);
    EXPECT_EQ(text.mid(56, 4), QStringLiteral("FFA6"));

    TAEffect back;
    ASSERT_TRUE(EffectFromString(back, text));
    EXPECT_EQ(EffectToString(back), text);
    EXPECT_EQ(back.Angle(), -90);
    EXPECT_EQ(back.Gradual()->Style(), Vcl::gsRightDiagonal);
}

TEST(EffectString, ShortTextSetsTheShadowAndZeroesTheRest)
{
    TAEffect e;
    e.Gradual()->SetEnabled(true);
    e.Outline()->SetEnabled(true);
    // With 21 digits only the shadow fields are present. Gradient and outline were switched on
    // first, to prove the missing fields are zeroed.
    ASSERT_TRUE(EffectFromString(e, QStringLiteral("1000000FF003200040003")));   // 21 digits
    EXPECT_TRUE(e.Shadow()->Enabled());
    EXPECT_EQ(e.Shadow()->Color(), 0xFF);
    EXPECT_EQ(e.Shadow()->Alpha(), 0x32);
    EXPECT_FALSE(e.Gradual()->Enabled());
    EXPECT_FALSE(e.Outline()->Enabled());
    EXPECT_EQ(e.Alpha(), 0);
}

TEST(EffectString, EmptyTextChangesNothing)
{
    TAEffect e;
    e.SetAlpha(33);
    EXPECT_TRUE(EffectFromString(e, QString()));
    EXPECT_EQ(e.Alpha(), 33);
}

TEST(EffectString, TextThatIsNotHexadecimalLeavesTheEffectUnchanged)
{
    // Each string has one character outside 0–9 and A–F: a G, a space, an x or a minus sign.
    for (const QString& bad : {QStringLiteral("1000000FF00320004000300000G0FF"),
                               QStringLiteral("1 00000FF"), QStringLiteral("10x0000FF"),
                               QStringLiteral("1000000FF-032")}) {
        TAEffect e;
        ChangeCounter changes;
        e.OnChange = changes.handler();
        EXPECT_FALSE(EffectFromString(e, bad)) << bad.toStdString();
        EXPECT_EQ(EffectToString(e), kDefaultEffect) << bad.toStdString();
        // No partial write happens before the bad character is found, so no change is raised.
        EXPECT_EQ(changes.count, 0);
    }
}

TEST(EffectChanges, DisabledSubEffectsStayQuietUntilSwitchedOn)
{
    ChangeCounter changes;
    TAEffect e(changes.handler());

    e.Shadow()->SetColor(0x0000FF);          // shadow off: no change raised
    EXPECT_EQ(changes.count, 0);
    e.Shadow()->SetEnabled(true);            // switching is a change
    EXPECT_EQ(changes.count, 1);
    e.Shadow()->SetColor(0x00FF00);
    EXPECT_EQ(changes.count, 2);
    e.Shadow()->SetColor(0x00FF00);          // same value: nothing
    EXPECT_EQ(changes.count, 2);
    e.Shadow()->SetEnabled(false);           // switching off is a change too
    EXPECT_EQ(changes.count, 3);
    // Top-level setters raise a change only when the value differs, so two calls of SetAngle(45)
    // count once.
    e.SetAngle(45);
    e.SetAngle(45);
    EXPECT_EQ(changes.count, 4);
}

TEST(EffectChanges, AssignCopiesEverythingQuietlyAndRefusesOtherClasses)
{
    TAEffect source;
    source.Outline()->SetEnabled(true);
    source.Outline()->SetHollow(true);
    source.SetAngle(30);

    ChangeCounter changes;
    TAEffect target(changes.handler());
    TAAOutline* ownedOutline = target.Outline();
    target.Assign(&source);
    EXPECT_EQ(EffectToString(target), EffectToString(source));
    // Assign writes values into the target's own sub-objects; their pointers stay the same.
    EXPECT_EQ(target.Outline(), ownedOutline);   // sub-objects are never replaced
    EXPECT_EQ(changes.count, 0);

    // Writing a sub-effect property copies values into the owned object.
    TAAShadow shadow;
    shadow.SetEnabled(true);
    shadow.SetOffsetX(12);
    target.SetShadow(&shadow);
    EXPECT_EQ(target.Shadow()->OffsetX(), 12);
    EXPECT_NE(target.Shadow(), &shadow);

    QObject unrelated;
    // Any QObject that is not a TAEffect is refused with std::invalid_argument.
    EXPECT_THROW(target.Assign(&unrelated), std::invalid_argument);
    try {
        // A second call, so that the message text can be checked as well.
        target.Assign(&unrelated);
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cannot assign a QObject to a TAEffect.");
    }
}

} // namespace
