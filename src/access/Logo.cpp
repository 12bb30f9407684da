/*
 * Builds the splash window from Logo.png in the systems folder, with a version label drawn over
 * it. It sizes the window to the picture and centres it on the primary screen; showNow repaints at
 * once so the window appears before the event loop starts.
 */
#include "access/Logo.h"

#include "core/AppFolders.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TfrmLogo::TfrmLogo(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // Without the picture the window keeps its size and the program's maroon.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x80, 0, 0));
    setPalette(colours);

    Image1 = new QLabel(this);
    const QPixmap picture(appFolders().systemsFolder() + QStringLiteral("Logo.png"));
    Image1->setPixmap(picture);
    // A picture that fails to load gives a null pixmap, so the label takes the 510×510 fallback
    // size.
    Image1->setGeometry(QRect(QPoint(0, 0), picture.isNull() ? QSize(510, 510) : picture.size()));

    Label1 = new QLabel(QStringLiteral("Ver 3.78"), this);
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(37);
    font.setWeight(QFont::Black);
    Label1->setFont(font);
    Label1->setStyleSheet(QStringLiteral("color: #A60000; background: transparent;"));
    Label1->adjustSize();
    Label1->move(328, 448);

    setFixedSize(Image1->size());
    // Centring subtracts the window's own centre. For example, a 510×510 window on a 1920×1080
    // screen lands at (705, 285).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfrmLogo::showNow()
{
    show();
    repaint();
}
