// Where a picture named by a scene template is found: at its own path, or else by its
// bare name in the templates folder, whatever separators the template's machine used.

#include "core/AppFolders.h"
#include "graphics/GDICtrlsPictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Points the app folders at a temporary subfolder, puts a 3 × 2 logo.png in its templates folder
// and a 5 × 4 own.png directly in the temporary folder, so the size of a loaded image tells which
// file was found.
class PictureLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appFolders() = AppFolders(dir.path() + QStringLiteral("/app"));
        ASSERT_TRUE(QDir().mkpath(appFolders().templatesFolder()));
        ASSERT_TRUE(solid(Qt::red, 3, 2).save(appFolders().templatesFolder() + QStringLiteral("logo.png")));
        ASSERT_TRUE(solid(Qt::blue, 5, 4).save(dir.filePath(QStringLiteral("own.png"))));
    }
    // Resets the folders so no later test resolves pictures against the removed temporary folder.
    void TearDown() override { appFolders() = AppFolders(); }

    static QImage solid(QColor colour, int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

    QTemporaryDir dir;
};

TEST_F(PictureLookup, MissingPathFallsBackToTheTemplatesFolderByBareName)
{
    struct Case {
        const char* what;
        QString name;
        QSize size;   // 0 × 0: no picture
    };
    // Each missing path ending in logo.png, whatever its separators, yields the 3 × 2 templates
    // copy; an existing path wins with its 5 × 4 file; a name with no file part, or an empty one,
    // yields no picture.
    const Case cases[] = {
        {"Windows path", QStringLiteral("D:\\活动\\Templates\\logo.png"), QSize(3, 2)},
        {"Windows path with forward slashes", QStringLiteral("D:/活动/Templates/logo.png"), QSize(3, 2)},
        {"mixed separators", QStringLiteral("\\\\server\\share/pics\\logo.png"), QSize(3, 2)},
        {"Unix path", QStringLiteral("/home/other/Templates/logo.png"), QSize(3, 2)},
        {"bare name", QStringLiteral("logo.png"), QSize(3, 2)},
        {"existing path", dir.filePath(QStringLiteral("own.png")), QSize(5, 4)},
        {"missing everywhere", QStringLiteral("C:\\pics\\none.png"), QSize(0, 0)},
        {"folder part only", QStringLiteral("C:\\pics\\"), QSize(0, 0)},
        {"nothing", QString(), QSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hue of 0 leaves the colours untouched, so only the size is compared.
        const QImage image = LoadPicture(c.name, 0);
        EXPECT_EQ(image.size(), c.size);
    }
}

} // namespace
