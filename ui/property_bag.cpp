/*
 * Stores a control's properties as QVariant values keyed by lowercased name, and turns them into
 * and out of a line-based text where each line reads name=X:value, X marking the kind (F font, P
 * picture, B bool, D floating number, S text, L integer). A HostLayout groups bags under [control]
 * headers, and Save and Load move that text as UTF-8 through the whole-file helpers. WriteProperty
 * removes a value that SameBagValue finds equal to a valid default, so such values are neither
 * kept nor written. Stored layouts live in one process-wide map keyed by lowercased host name
 * until ForgetStoredLayouts empties it.
 */
#include "property_bag.h"

#include "system/file_read.h"
#include "system/whole_file_write.h"

#include <QBuffer>
#include <QStringList>

namespace platform {
namespace {
// The first '=' on a line splits name from value, so a value may itself contain further '='
// characters.
const QChar kSep = u'=';

// A picture is stored as base64 of a PNG of the whole image; an empty picture gives empty text,
// which PictureFromText reads back as an empty picture.
QString PictureText(const Picture& p)
{
    if (p.IsEmpty())
        return {};
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Whole() rather than Image(), so that writing the picture does not leave a decoded full-size
    // copy kept in it.
    p.Whole().save(&buf, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

Picture PictureFromText(const QString& text)
{
    if (text.isEmpty())
        return {};
    QImage img;
    img.loadFromData(QByteArray::fromBase64(text.toLatin1()), "PNG");
    // Bytes that do not decode as PNG leave img null, and the property reads back as an empty
    // picture rather than failing.
    return img.isNull() ? Picture() : Picture::FromImage(img);
}

// Six comma-separated fields: name, size, weight (700 bold, 400 not), then italic, underline and
// strikethrough as 0 or 1; for example Arial at 8.25 bold gives "Arial,8.25,700,0,0,0".
QString FontText(const FontModel& f)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(f.Name)
        .arg(static_cast<double>(f.Size))
        .arg(f.Bold ? 700 : 400)
        .arg(int(f.Italic))
        .arg(int(f.Underline))
        .arg(int(f.Strikethrough));
}

FontModel FontFromText(const QString& text)
{
    // The face name may hold commas: the five numbers are the last fields.
    QStringList parts = text.split(u',');
    FontModel f;
    // Fewer than six fields cannot hold a name and five numbers, so a default FontModel is
    // returned.
    if (parts.size() < 6)
        return f;
    f.Strikethrough = parts.takeLast() == QLatin1String("1");
    f.Underline = parts.takeLast() == QLatin1String("1");
    f.Italic = parts.takeLast() == QLatin1String("1");
    // Any weight of 600 or more reads as bold, so a text holding 600 or 900 still comes back bold,
    // though only 700 and 400 are ever written.
    f.Bold = parts.takeLast().toInt() >= 600;
    f.Size = parts.takeLast().toFloat();
    f.Name = parts.join(u',');
    return f;
}

// Backslashes are doubled first, so the backslashes added for CR and LF are not doubled again;
// "a\nb" with a real newline becomes a, backslash, n, b, which keeps the whole property on one
// line.
QString Escape(QString s)
{
    s.replace(u'\\', QLatin1String("\\\\"));
    s.replace(u'\n', QLatin1String("\\n"));
    s.replace(u'\r', QLatin1String("\\r"));
    return s;
}

QString Unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash before n or r gives LF or CR, before anything else gives that character (so
        // a doubled backslash gives one); a lone backslash at the very end is kept as it is.
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            out += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

QString ValueText(const QVariant& v)
{
    // Font and Picture are matched by meta type before the switch on built-in ids.
    if (v.metaType() == QMetaType::fromType<FontModel>())
        return QStringLiteral("F:") + FontText(v.value<FontModel>());
    if (v.metaType() == QMetaType::fromType<Picture>())
        return QStringLiteral("P:") + PictureText(v.value<Picture>());
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return QStringLiteral("B:") + (v.toBool() ? u'1' : u'0');
    case QMetaType::Float:
    case QMetaType::Double:
        return QStringLiteral("D:") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QString:
        return QStringLiteral("S:") + Escape(v.toString());
    default:
        // Every other type, including Int and an invalid QVariant, is written as an integer
        // through toLongLong, which gives 0 for a value that does not convert.
        return QStringLiteral("L:") + QString::number(v.toLongLong());
    }
}

QVariant ValueFromText(const QString& raw)
{
    // Blanks around a value go, but for a text's own blanks after its type mark.
    qsizetype lead = 0;
    while (lead < raw.size() && raw[lead].isSpace())
        ++lead;
    // Example: " L: 42 " loses its leading blank, the mark and colon are skipped by mid(2), and
    // the body trims to "42", read as 42; " S: tip " keeps " tip " as the text.
    const QString t = raw.mid(lead);
    const bool text = t.isEmpty() || t[0] == u'S';
    const QString body = text ? t.mid(2) : t.mid(2).trimmed();
    // An empty value is read as text, so it comes back as an empty QString; an unknown mark also
    // falls through to text.
    switch (t.isEmpty() ? u'S' : t[0].unicode()) {
    case u'F':
        return QVariant::fromValue(FontFromText(body));
    case u'P':
        return QVariant::fromValue(PictureFromText(body));
    case u'B':
        return body == QLatin1String("1");
    case u'D':
        return body.toDouble();
    case u'L':
        return body.toLongLong();
    default:
        return Unescape(body);
    }
}

bool IsNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}
} // namespace

// Decides whether a value equals a default: fonts only equal fonts, an empty picture equals any
// value that is not a non-empty picture, numbers compare as doubles, and everything else compares
// as text, so the number 5 equals the text "5".
bool SameBagValue(const QVariant& a, const QVariant& b)
{
    const auto font = QMetaType::fromType<FontModel>();
    const auto pic = QMetaType::fromType<Picture>();
    if (a.metaType() == font || b.metaType() == font)
        return a.metaType() == b.metaType() && a.value<FontModel>() == b.value<FontModel>();
    if (a.metaType() == pic || b.metaType() == pic) {
        const Picture pa = a.metaType() == pic ? a.value<Picture>() : Picture();
        const Picture pb = b.metaType() == pic ? b.value<Picture>() : Picture();
        if (pa.IsEmpty() || pb.IsEmpty())
            return pa.IsEmpty() == pb.IsEmpty();
        // SameAs is tried first because it needs no decoding; otherwise both pictures are decoded
        // whole and compared pixel by pixel.
        return pa.SameAs(pb) || pa.Whole() == pb.Whole();
    }
    if (IsNumber(a) && IsNumber(b))
        return a.toDouble() == b.toDouble();
    // An invalid value equals any value whose text form is empty, such as an empty string.
    if (!a.isValid() || !b.isValid())
        return a.toString().isEmpty() && b.toString().isEmpty();
    return a.toString() == b.toString();
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    // Lookup is by lowercased name, so "Caption" and "caption" read the same property; a missing
    // name gives defaultValue.
    const auto it = values_.find(name.toLower());
    return it == values_.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const QString key = name.toLower();
    // With an invalid defaultValue the value is always stored; with a valid one, a value equal to
    // it erases any stored entry.
    if (defaultValue.isValid() && SameBagValue(value, defaultValue))
        values_.erase(key);
    else
        values_[key] = value;
}

bool PropertyBag::Contains(const QString& name) const { return values_.count(name.toLower()) != 0; }

QStringList PropertyBag::Names() const
{
    QStringList names;
    // Keys come out lowercased, in the order values_ iterates.
    for (const auto& [k, v] : values_)
        names << k;
    return names;
}

QString PropertyBag::ToText() const
{
    QString out;
    for (const auto& [k, v] : values_)
        out += k + kSep + ValueText(v) + u'\n';
    return out;
}

PropertyBag PropertyBag::FromText(const QString& text)
{
    PropertyBag bag;
    // Empty lines are skipped and a trailing CR is dropped, so CR LF texts read the same; a line
    // with no '=' or with '=' first is ignored, and a repeated name keeps its last value.
    for (QString line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(kSep);
        if (eq > 0)
            // A text value keeps its blanks at either end ("tip "); the others are trimmed.
            bag.values_[line.left(eq).trimmed().toLower()] = ValueFromText(line.mid(eq + 1));
    }
    return bag;
}

const PropertyBag* HostLayout::Find(const QString& control) const
{
    const auto it = bags_.find(control.toLower());
    return it == bags_.end() ? nullptr : &it->second;
}

QString HostLayout::ToText() const
{
    QString out;
    for (const auto& [name, bag] : bags_)
        out += u'[' + name + QLatin1String("]\n") + bag.ToText();
    return out;
}

HostLayout HostLayout::FromText(const QString& text)
{
    HostLayout layout;
    QString current, body;
    // Parses the lines gathered since the last header into that section; lines before the first
    // header have no section and are discarded, and a repeated section replaces the earlier one.
    auto flush = [&] {
        if (!current.isEmpty())
            layout.bags_[current] = PropertyBag::FromText(body);
        body.clear();
    };
    for (const QString& line : text.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            flush();
            current = t.mid(1, t.size() - 2).toLower();
        } else {
            // The value lines are kept whole: a text value may end in blanks.
            body += (line.endsWith(u'\r') ? line.chopped(1) : line) + u'\n';
        }
    }
    // The last section has no header after it, so it is flushed once the lines run out.
    flush();
    return layout;
}

bool HostLayout::Save(const QString& path) const { return platform::WriteFileWhole(path, ToText().toUtf8()); }

HostLayout HostLayout::Load(const QString& path)
{
    // The read is bounded by kTextFileBound; a file that cannot be read gives an empty layout.
    const auto bytes = ReadFileWhole(path, kTextFileBound);
    return bytes ? FromText(QString::fromUtf8(*bytes)) : HostLayout();
}

namespace {
std::map<QString, HostLayout>& Layouts()
{
    static std::map<QString, HostLayout> layouts;
    return layouts;
}
} // namespace

// operator[] creates an empty layout the first time a host is named; ForgetStoredLayouts destroys
// every one, so references returned here must not be used after it.
HostLayout& StoredLayout(const QString& host) { return Layouts()[host.toLower()]; }

void ForgetStoredLayouts() { Layouts().clear(); }

FontModel AmbientFont()
{
    FontModel f;
    // The ambient font fixes only name and size; the other fields keep FontModel's defaults.
    f.Name = QStringLiteral("MS Sans Serif");
    f.Size = 8.25f;
    return f;
}

} // namespace platform
