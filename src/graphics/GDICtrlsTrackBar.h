#pragma once

#include "graphics/GDICtrlsPictures.h"

// A skinned slider (volume, playing position): a track picture, a thumb picture, and
// optionally ten tick marks or a gradient band. Nothing is published.
class TATrackBar : public TAPictureControl {
    Q_OBJECT
public:
    explicit TATrackBar(QWidget* parent = nullptr);

    bool Vertical() const { return m_vertical; }
    void SetVertical(bool value);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void SetMin(int value);        // refused above Max
    void SetMax(int value);        // refused below Min
    // A new value is clamped into [Min, Max], stored, and changed() fires.
    void SetPosition(int value);
    int TrackStyle() const { return m_trackStyle; }   // 0 picture, 1 ticks, 2 band
    void SetTrackStyle(int value);
    int TrackHeight() const { return m_trackHeight; }
    void SetTrackHeight(int value);
    QString TrackPicture() const { return m_trackName; }
    QString ThumbPicture() const { return m_thumbName; }
    void SetTrackPicture(const QString& file);
    void SetThumbPicture(const QString& file);

    int ThumbWidth() const { return m_thumbWidth; }
    int ThumbHeight() const { return m_thumbHeight; }
    int ThumbLeft() const { return m_thumbLeft; }
    int ThumbTop() const { return m_thumbTop; }
    bool Dragging() const { return m_dragging; }

    // Puts the thumb's centre under the point and takes the position from it.
    void MoveThumbTo(int x, int y);
    // Places the thumb for the position.
    void UpdateThumb();

    void SetHue(quint8 hue) override;
    void Paint(QPainter& painter) override;

signals:
    void changed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void takeThumbSize();

    bool m_vertical = false;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_trackStyle = 0;
    int m_trackHeight = 10;
    QString m_trackName, m_thumbName;
    QImage m_track, m_thumb;
    int m_thumbWidth = 10;
    int m_thumbHeight = 20;
    int m_thumbLeft = 0;
    int m_thumbTop = 0;
    bool m_dragging = false;
};
