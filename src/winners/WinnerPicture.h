#pragma once

#include "core/PrizeFile.h"
#include "winners/WinnerList.h"

#include <QImage>

#include <functional>
#include <vector>

// The winners as one picture: per prize an orange heading band, then the photos five
// to a row, each with the shown number on a caption band (red for a void winner).
struct WinnerPictureInput {
    const std::vector<WinnerEntry>* rows = nullptr;
    const TPrizeTable* prizes = nullptr;
    int width = 800;                 // the scroll box width less 25
    bool captions = true;            // false: photos only
    // The photo file of a stored image name, and the picture for a missing photo.
    std::function<QString(const QString&)> photoPath;
    QString errorImage;
};

namespace WinnerPicture {

inline constexpr int kColumns = 5;

QImage render(const WinnerPictureInput& input);
// Saves in the format of the extension (.bmp, .jpg, .png, ...); false when it cannot.
bool save(const QImage& picture, const QString& fileName);

} // namespace WinnerPicture
