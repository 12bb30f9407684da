#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A component stream that cannot be read, written or applied. The text is meant for
// the operator: it becomes the error part of the template load-failure message.
class StreamError : public std::exception {
public:
    enum class Code {
        BadSignature,      // the stream does not start with "TPF0"
        Truncated,         // the data ends inside a value
        BadValueType,      // an unknown value tag, or one that is not allowed there
        BadLength,         // a negative or oversized length or count
        MissingClassName,  // an object without a class name
        TooDeep,           // objects, lists and collections nested too deeply
        TooManyItems,      // more items than any template holds
        TrailingData,      // bytes after the one component a buffer should hold
        UnknownClass,      // a child class that is not registered
        ClassMismatch,     // the stream's class differs from the component's
        UnknownProperty,
        ReadOnlyProperty,
        InvalidValue,      // a value that does not fit its property
        Unwritable,        // a name or text the format cannot hold
    };

    // `offset`: byte position in the stream, or -1 where none applies.
    // `subject`: the property, class or name concerned; `detail`: an extra number.
    StreamError(Code code, qint64 offset, const QString& subject = {}, qint64 detail = 0);

    Code code() const { return m_code; }
    qint64 offset() const { return m_offset; }
    const QString& subject() const { return m_subject; }
    QString message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    Code m_code;
    qint64 m_offset;
    QString m_subject;
    QString m_message;
    QByteArray m_utf8;
};

// The operator's message when a scene template cannot be loaded: the template name and
// the error text go into the two %s places; \r is a carriage return.
inline constexpr char kTemplateLoadFailedFormat[] =
    "场景模板\"%s\"载入失败！请退出软件重新运行一次\r错误信息\"%s\"";
QString TemplateLoadFailedMessage(const QString& templateName, const QString& errorText);
