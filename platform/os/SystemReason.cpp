/*
 * Maps the errno values the program reports to fixed Spanish texts, putting together values that
 * mean the same thing to a user, such as EACCES and EPERM, and falls back to the system's own
 * message for any other value.
 */
#include "SystemReason.h"

#include <cerrno>
#include <cstring>

namespace os {

QString systemReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("No queda espacio en el disco");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("Se superó la cuota de disco");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("Permiso denegado");
    case ENOENT:
        return QStringLiteral("No existe el archivo o la carpeta");
    case ENOTDIR:
        return QStringLiteral("Una parte de la ruta no es una carpeta");
    case EISDIR:
        return QStringLiteral("Es una carpeta");
    case EROFS:
        return QStringLiteral("El disco es de solo lectura");
    case EIO:
        return QStringLiteral("Error de entrada/salida");
    case EFBIG:
        return QStringLiteral("El archivo es demasiado grande");
    case ENAMETOOLONG:
        return QStringLiteral("El nombre del archivo es demasiado largo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Hay demasiados archivos abiertos");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("El archivo está en uso");
    case EEXIST:
        return QStringLiteral("El archivo ya existe");
    default:
        break;
    }
    // strerror returns text in the local 8-bit encoding, hence fromLocal8Bit; it never yields an
    // empty pointer for an unknown value.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace os
