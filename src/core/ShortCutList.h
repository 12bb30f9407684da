#pragma once

#include <QObject>
#include <QString>

// A keyboard shortcut: the virtual-key code in the low byte plus the modifier bits.
using TShortCut = quint16;

namespace ShortCutBits {
constexpr TShortCut Shift = 0x2000;
constexpr TShortCut Ctrl = 0x4000;
constexpr TShortCut Alt = 0x8000;
} // namespace ShortCutBits

// The program's shortcut keys. Each one is a published property; the declaration order
// is the order of the shortcut text and of the inspector, so new keys go at the end.
// Copying copies the keys only (no parent, no connections), so the settings record
// stays a value.
class TShortCutList : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(TShortCut MainButton MEMBER MainButton)
    Q_PROPERTY(TShortCut OpenTask MEMBER OpenTask)
    Q_PROPERTY(TShortCut NewTask MEMBER NewTask)
    Q_PROPERTY(TShortCut CloseTask MEMBER CloseTask)
    Q_PROPERTY(TShortCut AddedLottery MEMBER AddedLottery)
    Q_PROPERTY(TShortCut AddTempPrize MEMBER AddTempPrize)
    Q_PROPERTY(TShortCut UndoWinners MEMBER UndoWinners)
    Q_PROPERTY(TShortCut InvalidWinners MEMBER InvalidWinners)
    Q_PROPERTY(TShortCut ShowWinners MEMBER ShowWinners)
    Q_PROPERTY(TShortCut PauseWinners MEMBER PauseWinners)
    Q_PROPERTY(TShortCut CloseWinners MEMBER CloseWinners)
    Q_PROPERTY(TShortCut PrintWinners MEMBER PrintWinners)
    Q_PROPERTY(TShortCut Setup MEMBER Setup)
    Q_PROPERTY(TShortCut UserListEdit MEMBER UserListEdit)
    Q_PROPERTY(TShortCut WinningListEdit MEMBER WinningListEdit)
    Q_PROPERTY(TShortCut Minimizate MEMBER Minimizate)
    Q_PROPERTY(TShortCut CloseSoft MEMBER CloseSoft)
    Q_PROPERTY(TShortCut LockScreen MEMBER LockScreen)
    Q_PROPERTY(TShortCut ShowPlayer MEMBER ShowPlayer)
    Q_PROPERTY(TShortCut MusicOpen MEMBER MusicOpen)
    Q_PROPERTY(TShortCut MusicPlayPause MEMBER MusicPlayPause)
    Q_PROPERTY(TShortCut MusicStop MEMBER MusicStop)
    Q_PROPERTY(TShortCut IncVolume MEMBER IncVolume)
    Q_PROPERTY(TShortCut DecVolume MEMBER DecVolume)
    Q_PROPERTY(TShortCut Mute MEMBER Mute)
    Q_PROPERTY(TShortCut WindowMode MEMBER WindowMode)
    Q_PROPERTY(TShortCut PrevPrize MEMBER PrevPrize)
    Q_PROPERTY(TShortCut NextPrize MEMBER NextPrize)
    Q_PROPERTY(TShortCut ChoicePrize MEMBER ChoicePrize)
    Q_CLASSINFO("MainButton", "TShortCut")
    Q_CLASSINFO("OpenTask", "TShortCut")
    Q_CLASSINFO("NewTask", "TShortCut")
    Q_CLASSINFO("CloseTask", "TShortCut")
    Q_CLASSINFO("AddedLottery", "TShortCut")
    Q_CLASSINFO("AddTempPrize", "TShortCut")
    Q_CLASSINFO("UndoWinners", "TShortCut")
    Q_CLASSINFO("InvalidWinners", "TShortCut")
    Q_CLASSINFO("ShowWinners", "TShortCut")
    Q_CLASSINFO("PauseWinners", "TShortCut")
    Q_CLASSINFO("CloseWinners", "TShortCut")
    Q_CLASSINFO("PrintWinners", "TShortCut")
    Q_CLASSINFO("Setup", "TShortCut")
    Q_CLASSINFO("UserListEdit", "TShortCut")
    Q_CLASSINFO("WinningListEdit", "TShortCut")
    Q_CLASSINFO("Minimizate", "TShortCut")
    Q_CLASSINFO("CloseSoft", "TShortCut")
    Q_CLASSINFO("LockScreen", "TShortCut")
    Q_CLASSINFO("ShowPlayer", "TShortCut")
    Q_CLASSINFO("MusicOpen", "TShortCut")
    Q_CLASSINFO("MusicPlayPause", "TShortCut")
    Q_CLASSINFO("MusicStop", "TShortCut")
    Q_CLASSINFO("IncVolume", "TShortCut")
    Q_CLASSINFO("DecVolume", "TShortCut")
    Q_CLASSINFO("Mute", "TShortCut")
    Q_CLASSINFO("WindowMode", "TShortCut")
    Q_CLASSINFO("PrevPrize", "TShortCut")
    Q_CLASSINFO("NextPrize", "TShortCut")
    Q_CLASSINFO("ChoicePrize", "TShortCut")

public:
    static constexpr int Count = 29;
    static constexpr int TextLength = 4 * Count;

    explicit TShortCutList(QObject* parent = nullptr) : QObject(parent) {}
    TShortCutList(const TShortCutList& other) : QObject() { assign(other); }
    TShortCutList& operator=(const TShortCutList& other)
    {
        assign(other);
        return *this;
    }
    void assign(const TShortCutList& other);

    TShortCut MainButton = 0x0020;                          // Space
    TShortCut OpenTask = ShortCutBits::Ctrl | 'O';
    TShortCut NewTask = ShortCutBits::Ctrl | 'N';
    TShortCut CloseTask = 0x001B;                           // Esc
    TShortCut AddedLottery = ShortCutBits::Ctrl | 'A';
    TShortCut AddTempPrize = ShortCutBits::Ctrl | 'T';
    TShortCut UndoWinners = ShortCutBits::Ctrl | 'U';
    TShortCut InvalidWinners = ShortCutBits::Ctrl | 'V';
    TShortCut ShowWinners = ShortCutBits::Ctrl | 'W';
    TShortCut PauseWinners = 0x0020;                        // Space
    TShortCut CloseWinners = 0x001B;                        // Esc
    TShortCut PrintWinners = ShortCutBits::Ctrl | 'P';
    TShortCut Setup = ShortCutBits::Ctrl | 'X';
    TShortCut UserListEdit = ShortCutBits::Ctrl | 'C';
    TShortCut WinningListEdit = ShortCutBits::Ctrl | 'Z';
    TShortCut Minimizate = ShortCutBits::Ctrl | 'H';
    TShortCut CloseSoft = ShortCutBits::Ctrl | 'Q';
    TShortCut LockScreen = ShortCutBits::Ctrl | 'L';
    TShortCut ShowPlayer = ShortCutBits::Ctrl | 0x21;       // Page Up
    TShortCut MusicOpen = ShortCutBits::Ctrl | 0x2D;        // Insert
    TShortCut MusicPlayPause = ShortCutBits::Ctrl | 0x24;   // Home
    TShortCut MusicStop = ShortCutBits::Ctrl | 0x23;        // End
    TShortCut IncVolume = ShortCutBits::Ctrl | 0x26;        // Up
    TShortCut DecVolume = ShortCutBits::Ctrl | 0x28;        // Down
    TShortCut Mute = ShortCutBits::Ctrl | 'S';
    TShortCut WindowMode = ShortCutBits::Ctrl | 0x0D;       // Enter
    TShortCut PrevPrize = ShortCutBits::Ctrl | 0x25;        // Left
    TShortCut NextPrize = ShortCutBits::Ctrl | 0x27;        // Right
    TShortCut ChoicePrize = ShortCutBits::Ctrl | 'G';

    // By position in declaration order (0-based); index must be below Count.
    TShortCut at(int index) const;
    void setAt(int index, TShortCut value);
    static QString nameAt(int index);

    // Four upper-case hex digits per key, in declaration order.
    QString toText() const;
    // Applies a shortcut text. Only a text of exactly TextLength hex digits is applied;
    // anything else leaves every key unchanged and returns false.
    bool fromText(const QString& text);

    bool operator==(const TShortCutList& other) const;
};
