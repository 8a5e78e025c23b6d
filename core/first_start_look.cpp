/*
 * Fills and resolves picture-file values in a settings table. FillFirstStartPictures sets three
 * picture properties to files in imagesFolder, but only for files that exist. PictureFilePath and
 * PictureValueFor convert in opposite directions between values relative to the program folder and
 * full paths. PictureFileToShow falls back to a same-named file in imagesFolder when a stored path
 * no longer names a file.
 */
#include "first_start_look.h"

#include "file_helpers.h"

#include <QDir>
#include <algorithm>

namespace mduAlmanorvqueLib {

namespace {
const char* const kMonthPictures[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
}

void FillFirstStartPictures(mduLib::PropertyTable& table, int month, const QString& imagesFolder)
{
    // The folder and the name are joined with no separator, so imagesFolder must end in one.
    auto fill = [&](const char* key, const QString& file) {
        const QString path = imagesFolder + file;
        if (mduLib::FileExists(path))
            mduLib::SetProp(QString::fromLatin1(key), path, table);
    };
    // A month outside 1 to 12 skips only the calendar picture; month 1 gives "January.jpg".
    if (month >= 1 && month <= 12)
        fill("Calendar Image Files", QString::fromLatin1(kMonthPictures[month - 1]) + ".jpg");
    fill("Calendar Background Files", QStringLiteral("Paper.jpg"));
    fill("Window Background Files", QStringLiteral("Backdrop.jpg"));
}

QString PictureFilePath(const QString& value, const QString& programFolder)
{
    if (value.isEmpty() || value == QLatin1String("None") || value == QLatin1String("0") || programFolder.isEmpty() ||
        QDir::isAbsolutePath(value))
        return value;
    // For example, folder "/opt/app" and value "Pictures/May.jpg" give
    // "/opt/app/Pictures/May.jpg", with any ".." collapsed.
    return QDir::cleanPath(programFolder + QLatin1Char('/') + value);
}

QString PictureValueFor(const QString& file, const QString& programFolder)
{
    if (programFolder.isEmpty() || !QDir::isAbsolutePath(file))
        return file;
    // The added slash keeps "/opt/app2/x.jpg" from matching folder "/opt/app";
    // "/opt/app/Pictures/May.jpg" becomes "Pictures/May.jpg".
    const QString folder = QDir::cleanPath(programFolder) + QLatin1Char('/');
    const QString path = QDir::cleanPath(file);
    return path.startsWith(folder) && path.size() > folder.size() ? path.mid(folder.size()) : file;
}

QString PictureFileToShow(const QString& file, const QString& imagesFolder)
{
    if (file.isEmpty() || imagesFolder.isEmpty() || mduLib::FileExists(file))
        return file;
    // Both separators: a settings file may come from either kind of system.
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    // A bare name with no separator is left as given.
    if (cut < 0)
        return file;
    const QString name = file.mid(cut + 1);
    if (name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return file;
    // For example, "C:\Old\Paper.jpg" becomes imagesFolder + "Paper.jpg" when that file exists.
    const QString local = imagesFolder + name;
    return mduLib::FileExists(local) ? local : file;
}

} // namespace mduAlmanorvqueLib
