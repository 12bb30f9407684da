/*
 * Shows a picture in a borderless, always-on-top window with an image close button. showPicture
 * sizes the window to the picture, centres it on the parent's top-level window (or on the primary
 * screen's work area) and shows it. Left-button drags move the window: by the platform's system
 * move when it is available, otherwise by a stored grab offset that mouse moves apply and the
 * release clears.
 */
#include "access/OperatHelp.h"

#include "access/ImageButton.h"
#include "core/SysPublic.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

TfrmOperatHelp::TfrmOperatHelp(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("软件操作说明"));

    Image1 = new QLabel(this);
    Image1->move(0, 0);
    // The picture passes the mouse to the window, which moves itself when dragged.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    btClose = new ImageButton(this);
    btClose->resize(40, 40);
    const QPixmap normal(SkinFile(QStringLiteral("CloseButton1.png")));
    // The pressed picture reuses the normal one, so only hover changes how the button looks.
    btClose->setPictures(normal, QPixmap(SkinFile(QStringLiteral("CloseButton2.png"))), normal);
    connect(btClose, &QAbstractButton::clicked, this, &QWidget::close);
}

void TfrmOperatHelp::showPicture(const QString& fileName)
{
    const QPixmap picture(fileName);
    Image1->setPixmap(picture);
    Image1->adjustSize();
    // A file that cannot be loaded gives a null pixmap and a 400×300 window.
    resize(picture.isNull() ? QSize(400, 300) : picture.size());
    centreOnOwner();
    show();
    raise();
}

void TfrmOperatHelp::centreOnOwner()
{
    QRect area;
    if (parentWidget())
        area = parentWidget()->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void TfrmOperatHelp::resizeEvent(QResizeEvent* event)
{
    // The button stays 50 pixels from the right edge and 5 from the top on every resize, so it
    // follows the window to the picture's width.
    btClose->move(width() - 50, 5);
    QWidget::resizeEvent(event);
}

void TfrmOperatHelp::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window system moves the window when it can; otherwise it follows the mouse.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void TfrmOperatHelp::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void TfrmOperatHelp::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}
