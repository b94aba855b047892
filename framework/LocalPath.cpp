/*
 * Maps file names between system bytes and a QString that gives them back exactly. FromBytes keeps
 * each valid UTF-8 sequence that ValidSequence finds and turns every other byte into an escape
 * unit; ToBytes reverses that, and ForDisplay, Exists, CurrentFolder and Absolute rest on these
 * two.
 */
#include "framework/LocalPath.h"

#include <QDir>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A byte b that does not decode becomes 0xDC00 + b; bytes below 0x80 always decode, so escapes
// fall in 0xDC80..0xDCFF, which IsEscape tests.
constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscape(char16_t unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// The length of the valid UTF-8 sequence at bytes[pos] and its code point,
// or 0: overlong forms, surrogates and values past U+10FFFF are not valid.
int ValidSequence(QByteArrayView bytes, qsizetype pos, char32_t &codePoint)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(pos);
    int length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes is not valid.
    if (pos + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Checked after decoding: C0 80 gives 0, under the minimum 0x80; ED A0 80 gives U+D800, a
    // surrogate; F4 90 80 80 gives 0x110000, past the limit.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

QString LocalPath::FromBytes(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype pos = 0; pos < bytes.size();) {
        char32_t codePoint = 0;
        if (const int length = ValidSequence(bytes, pos, codePoint)) {
            // Appended by hand: a conversion from UCS-4 would drop a leading
            // byte-order mark, which is a character of the name.
            if (QChar::requiresSurrogates(codePoint)) {
                text.append(QChar(QChar::highSurrogate(codePoint)));
                text.append(QChar(QChar::lowSurrogate(codePoint)));
            } else {
                text.append(QChar(char16_t(codePoint)));
            }
            pos += length;
        } else {
            // Only this byte is escaped and decoding restarts at the next, so E2 82 41 gives two
            // escapes, then 'A'.
            text.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[pos]))));
            ++pos;
        }
    }
    return text;
}

QByteArray LocalPath::ToBytes(QStringView path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        // Valid text, and a lone surrogate that no decoding made, as UTF-8
        // does it.
        bytes.append(path.mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // A surrogate pair stays in the run; only an escape unit ends a run and is written back as
        // its byte.
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && QChar::isLowSurrogate(path[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (!IsEscape(unit))
            continue;
        flushRun(i);
        bytes.append(static_cast<char>(unit - kEscapeBase));
        runStart = i + 1;
    }
    flushRun(path.size());
    return bytes;
}

QString LocalPath::ForDisplay(QStringView path)
{
    QString shown = path.toString();
    // Pairs are skipped whole, so only escape units are replaced, one U+FFFD per escaped byte.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < shown.size() && QChar::isLowSurrogate(shown[i + 1].unicode()))
            ++i;
        else if (IsEscape(unit))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

bool LocalPath::Exists(const QString &path)
{
    struct stat status;
    // An empty path is never asked about; stat follows symbolic links, so a link to nothing counts
    // as missing.
    return !path.isEmpty() && ::stat(ToBytes(path).constData(), &status) == 0;
}

QString LocalPath::CurrentFolder()
{
    // getcwd with a null buffer allocates the name, which the unique_ptr frees; on failure Qt's
    // current path is used.
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? FromBytes(folder.get()) : QDir::currentPath();
}

QString LocalPath::Absolute(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : CurrentFolder() + '/' + path);
}
