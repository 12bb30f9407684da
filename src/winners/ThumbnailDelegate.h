#pragma once

#include <QStyledItemDelegate>

// Paints a participant's photo stretched into its cell ("Error.png" of the system
// pictures when the file is missing). The stored image name is under ImageFileRole.
class ThumbnailDelegate final : public QStyledItemDelegate {
public:
    static constexpr int ImageFileRole = Qt::UserRole + 1;

    ThumbnailDelegate(QString errorImage, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_errorImage(std::move(errorImage)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QString m_errorImage;
};
