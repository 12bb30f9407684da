/*
 * Tests TShortCutList, which holds one TShortCut per action as Qt properties and converts the
 * whole list to and from a fixed-length text of four hex digits per key. kDefaults mirrors the
 * declared order and default keys. The tests check that order, the text form, round trips, and
 * that malformed text leaves the list unchanged.
 */
#include "core/ShortCutList.h"

#include <gtest/gtest.h>

namespace {

struct DefaultKey {
    const char* name;
    TShortCut value;
};

// The shortcut table: declared order and default keys.
constexpr DefaultKey kDefaults[] = {
    {"MainButton", 0x0020},     {"OpenTask", 0x404F},       {"NewTask", 0x404E},
    {"CloseTask", 0x001B},      {"AddedLottery", 0x4041},   {"AddTempPrize", 0x4054},
    {"UndoWinners", 0x4055},    {"InvalidWinners", 0x4056}, {"ShowWinners", 0x4057},
    {"PauseWinners", 0x0020},   {"CloseWinners", 0x001B},   {"PrintWinners", 0x4050},
    {"Setup", 0x4058},          {"UserListEdit", 0x4043},   {"WinningListEdit", 0x405A},
    {"Minimizate", 0x4048},     {"CloseSoft", 0x4051},      {"LockScreen", 0x404C},
    {"ShowPlayer", 0x4021},     {"MusicOpen", 0x402D},      {"MusicPlayPause", 0x4024},
    {"MusicStop", 0x4023},      {"IncVolume", 0x4026},      {"DecVolume", 0x4028},
    {"Mute", 0x4053},           {"WindowMode", 0x400D},     {"PrevPrize", 0x4025},
    {"NextPrize", 0x4027},      {"ChoicePrize", 0x4047},
};

// Builds the expected default text with %.4X, which gives four upper-case, zero-padded hex digits
// per key in table order.
QString defaultText()
{
    QString text;
    for (const DefaultKey& key : kDefaults)
        text += QString::asprintf("%.4X", uint(key.value));
    return text;
}

} // namespace

TEST(ShortCutList, DeclaresTheKeysInOrderWithTheirDefaults)
{
    static_assert(std::size(kDefaults) == TShortCutList::Count);
    const TShortCutList list;
    const QMetaObject& meta = TShortCutList::staticMetaObject;
    // Counting only the properties this class adds proves the class declares exactly Count
    // properties.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), TShortCutList::Count);
    for (int i = 0; i < TShortCutList::Count; ++i) {
        EXPECT_EQ(TShortCutList::nameAt(i), QLatin1String(kDefaults[i].name)) << i;
        EXPECT_EQ(list.at(i), kDefaults[i].value) << kDefaults[i].name;
    }
    EXPECT_EQ(list.OpenTask, ShortCutBits::Ctrl | 'O');
}

TEST(ShortCutList, TextIsFourUpperHexDigitsPerKey)
{
    TShortCutList list;
    EXPECT_EQ(list.toText(), defaultText());
    // ChoicePrize is the last key, so its value ends the text as A07B.
    list.ChoicePrize = ShortCutBits::Alt | ShortCutBits::Shift | 0x7B;   // Shift+Alt+F12
    EXPECT_EQ(list.toText().size(), TShortCutList::TextLength);
    EXPECT_TRUE(list.toText().endsWith(QStringLiteral("A07B")));
}

TEST(ShortCutList, TextRoundTripsEveryKey)
{
    TShortCutList written;
    for (int i = 0; i < TShortCutList::Count; ++i)
        written.setAt(i, TShortCut(ShortCutBits::Shift | ShortCutBits::Alt | (0x70 + i)));
    TShortCutList read;
    ASSERT_TRUE(read.fromText(written.toText()));
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.MainButton, 0xA070);
    EXPECT_EQ(read.ChoicePrize, 0xA08C);

    // Copies carry the keys.
    const TShortCutList copy(read);
    EXPECT_EQ(copy, written);
    TShortCutList assigned;
    assigned = read;
    EXPECT_EQ(assigned.toText(), written.toText());

    // Lower-case digits read too.
    TShortCutList lower;
    ASSERT_TRUE(lower.fromText(written.toText().toLower()));
    EXPECT_EQ(lower, written);
}

TEST(ShortCutList, OnlyAWholeHexTextIsApplied)
{
    const QString other = QString(TShortCutList::TextLength, u'1');
    QString notHex = other;
    notHex[57] = u'x';
    // One digit short, one too many, empty, a non-hex character inside a key, and a signed last
    // group must each fail and leave the defaults in place.
    for (const QString& text : {other.left(115), other + u'1', QString(), notHex,
                                other.left(112) + QStringLiteral("-001")}) {
        TShortCutList list;
        EXPECT_FALSE(list.fromText(text)) << text.toStdString();
        EXPECT_EQ(list, TShortCutList()) << text.toStdString();
    }
    TShortCutList list;
    EXPECT_TRUE(list.fromText(other));
    // All '1' digits give every key 0x1111, Setup included.
    EXPECT_EQ(list.Setup, 0x1111);
}
