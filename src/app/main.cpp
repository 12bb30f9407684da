#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("朔岚全能抽奖软件");
    app.setApplicationName(title);
    QMainWindow window;
    window.setWindowTitle(title);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
