// marqueeshot [folder]: builds a sample task (4 prizes, 38 winners, drawn photos) in a
// temporary folder and saves the credits as they stand once the list has reached the
// top of the window, in text mode (marquee-text.png) and picture mode
// (marquee-pictures.png), over a dark red stage (default folder: <build>/shots).
#include "core/FontSubstitution.h"
#include "core/Settings.h"
#include "db/DrawDatabase.h"
#include "marquee/MarqueeWinner.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kWidth = 1536;
constexpr int kHeight = 864;

struct SamplePrize {
    const char* name;
    const char* goods;
    int winners;
};

const SamplePrize kPrizes[] = {
    {"特等奖", "智能电视", 2},
    {"一等奖", "笔记本电脑", 6},
    {"二等奖", "平板电脑", 12},
    {"三等奖", "蓝牙音箱", 18},
};

// A stage with light stripes and text, so what shows through the credits can be seen.
QImage stage()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QRadialGradient glow(kWidth / 2.0, kHeight * 0.4, kWidth * 0.7);
    glow.setColorAt(0, QColor(150, 16, 24));
    glow.setColorAt(1, QColor(40, 0, 6));
    p.fillRect(image.rect(), glow);
    p.setPen(QPen(QColor(255, 200, 120, 60), 3));
    for (int x = -kHeight; x < kWidth; x += 60)
        p.drawLine(x, kHeight, x + kHeight, 0);
    p.setPen(QColor(255, 220, 150, 160));
    p.setFont(QFont(QStringLiteral("黑体"), 60, QFont::Bold));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("幸 运 大 抽 奖"));
    return image;
}

// A portrait: a coloured card with a head and shoulders.
void drawPhoto(const QString& path, int index)
{
    QImage photo(240, 300, QImage::Format_RGB32);
    photo.fill(QColor::fromHsv((index * 47) % 360, 90, 230));
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 80));
    p.drawEllipse(QRectF(30, 190, 180, 200));
    p.setBrush(QColor(250, 215, 185));
    p.drawEllipse(QRectF(75, 60, 90, 110));
    p.end();
    photo.save(path);
}

void buildTask(const AppFolders& folders, DrawDatabase& db, TPrizeTable& prizes)
{
    Statement user = db.connection().prepare(
        QStringLiteral("INSERT INTO Users (Number, ImageFile, Group_ID) VALUES (?, ?, 1)"));
    Statement winner = db.connection().prepare(QStringLiteral(
        "INSERT INTO Winners (PrizeID, Prize, PrizeName, Number, BatchNo) VALUES (?, ?, ?, ?, 1)"));
    auto tx = db.connection().transaction();
    int serial = 0;
    for (const SamplePrize& sample : kPrizes) {
        TPrize prize;
        prize.Name = QString::fromUtf8(sample.name);
        prize.PrizeName = QString::fromUtf8(sample.goods);
        prize.Total = prize.Accumul = sample.winners;
        prizes.append(prize);
        for (int i = 0; i < sample.winners; ++i, ++serial) {
            const QString number = QStringLiteral("%1").arg(20260001 + serial * 37);
            const QString photo = QStringLiteral("%1.png").arg(number);
            drawPhoto(folders.photoFolder() + photo, serial);
            user.reset();
            user.bind(1, number);
            user.bind(2, photo);
            user.run();
            winner.reset();
            winner.bind(1, int(prizes.size() - 1));
            winner.bind(2, prize.Name);
            winner.bind(3, prize.PrizeName);
            winner.bind(4, number);
            winner.run();
        }
    }
    tx.commit();
}

// The credits once the list has reached the window's top, over the stage.
QImage shot(TSettings& settings, TPrizeTable& prizes, DrawDatabase& db, const AppFolders& folders)
{
    settings.WinnerListTopSotp = true;
    settings.WinnerListRollStep = 255;
    TfrmMarqueeWinner window(MarqueeContext{settings, prizes, db.connection(), folders});
    window.resize(kWidth, kHeight);
    window.LoadOptions();
    window.Rebuild();
    while (window.ScrollPos() < kHeight)
        window.ScrollStep();
    QImage image = stage();
    QPainter p(&image);
    p.drawImage(0, 0, window.CurrentFrame());
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SHOTS_DEFAULT_DIR);
    QDir().mkpath(out);

    QTemporaryDir dir;
    const AppFolders folders(dir.path() + QLatin1Char('/'));
    folders.createFolders();
    DrawDatabase db;
    db.open(folders.databaseFile());
    TPrizeTable prizes;
    buildTask(folders, db, prizes);

    TSettings settings;
    settings.WinnerListRecNo = true;
    const QString text = out + QStringLiteral("/marquee-text.png");
    bool ok = shot(settings, prizes, db, folders).save(text);

    settings.LotteryDispMode = 1;
    settings.WinnerListImageWidth = 160;
    settings.TextListLayout = 2;   // names at the foot of the photos
    settings.WinnerListRecNo = false;
    const QString pictures = out + QStringLiteral("/marquee-pictures.png");
    ok = shot(settings, prizes, db, folders).save(pictures) && ok;

    std::printf("%s\n%s\n", qPrintable(text), qPrintable(pictures));
    return ok ? 0 : 1;
}
