/*
 * Builds a StreamError's operator-facing text once, at construction, and keeps a UTF-8 copy so
 * that what() returns a pointer that lives as long as the exception. It also formats the template
 * load-failure message.
 */
#include "rtti/StreamError.h"

namespace {

QString describe(StreamError::Code code, qint64 offset, const QString& subject, qint64 detail)
{
    using Code = StreamError::Code;
    // Codes whose message shows no position ignore the offset.
    const QString at = QString::number(offset);
    switch (code) {
    case Code::BadSignature:
        return QStringLiteral("组件数据流格式无效（缺少TPF0标记）");
    case Code::Truncated:
        return QStringLiteral("组件数据流在第%1字节处意外结束").arg(at);
    case Code::BadValueType:
        return QStringLiteral("组件数据流第%1字节处的值类型%2无效").arg(at).arg(detail);
    case Code::BadLength:
        return QStringLiteral("组件数据流第%1字节处的长度%2无效").arg(at).arg(detail);
    case Code::MissingClassName:
        return QStringLiteral("组件数据流第%1字节处缺少类名").arg(at);
    case Code::TooDeep:
        return QStringLiteral("组件数据流第%1字节处嵌套超过%2层").arg(at).arg(detail);
    case Code::TooManyItems:
        return QStringLiteral("组件数据流包含的项目超过%1个").arg(detail);
    case Code::TrailingData:
        return QStringLiteral("组件数据流第%1字节后有多余的数据").arg(at);
    case Code::UnknownClass:
        return QStringLiteral("找不到类%1").arg(subject);
    case Code::ClassMismatch:
        return QStringLiteral("组件数据流的类与组件的类%1不符").arg(subject);
    case Code::UnknownProperty:
        return QStringLiteral("属性%1不存在").arg(subject);
    case Code::ReadOnlyProperty:
        return QStringLiteral("属性%1是只读的").arg(subject);
    case Code::InvalidValue:
        return QStringLiteral("属性%1的值无效").arg(subject);
    case Code::Unwritable:
        return QStringLiteral("无法写入组件数据流：%1").arg(subject);
    }
    // Reached only for a value outside the enumerators; the message is then empty.
    return {};
}

} // namespace

// m_utf8 is declared after m_message, so it is initialised from the finished text.
StreamError::StreamError(Code code, qint64 offset, const QString& subject, qint64 detail)
    : m_code(code),
      m_offset(offset),
      m_subject(subject),
      m_message(describe(code, offset, subject, detail)),
      m_utf8(m_message.toUtf8())
{
}

QString TemplateLoadFailedMessage(const QString& templateName, const QString& errorText)
{
    // Both texts are passed as %s arguments in UTF-8, so a % inside a name or error text is
    // printed rather than read as a format directive.
    return QString::asprintf(kTemplateLoadFailedFormat, templateName.toUtf8().constData(),
                             errorText.toUtf8().constData());
}
