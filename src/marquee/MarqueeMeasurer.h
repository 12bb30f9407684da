#pragma once

#include "graphics/GDIFont.h"
#include "marquee/MarqueeLayout.h"

#include <QDeadlineTimer>
#include <QList>

// Measures the groups of the credits a slice at a time, so that a long list never holds
// up the window: finding each group's widest name is what takes the time (about 10 µs a
// name). The groups, options and sheet must outlive the measurer and stay unchanged
// while it works.
class MarqueeMeasurer {
public:
    MarqueeMeasurer(QList<TMarqueeItem>& groups, const TMarqueeOptions& options, MarqueeSheet& sheet);

    // Measures until everything is measured or the deadline has passed (looked at after
    // each name, so a call measures at least one); true when everything is measured.
    bool measure(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    bool done() const { return m_group >= m_groups.size(); }
    // The content's height, once done.
    int total() const { return m_total; }

private:
    void startGroup(const TMarqueeItem& group);
    void finishGroup(TMarqueeItem& group);

    QList<TMarqueeItem>& m_groups;
    const TMarqueeOptions& m_options;
    MarqueeSheet& m_sheet;
    TAFont m_titleFont;
    TAFont m_listFont;
    int m_available = 0;
    bool m_pictures = false;

    qsizetype m_group = 0;      // the group being measured
    qsizetype m_name = -1;      // its next name; -1: not started
    int m_widest = 0;
    qsizetype m_widestIndex = 0;
    QSize m_photo;
    int m_total = 0;
};
