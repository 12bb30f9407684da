#pragma once

#include <QObject>

class IdleLock;

// Installed on the application object: every key press and mouse movement anywhere in
// the program counts as operator activity for the automatic screen lock. Events pass
// on unchanged.
class ActivityFilter final : public QObject {
    Q_OBJECT
public:
    ActivityFilter(IdleLock& idleLock, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IdleLock& m_idleLock;
};
