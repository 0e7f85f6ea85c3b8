// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"

#include <cassert>
#include <cerrno>

namespace platform {

namespace {

// The texts are string literals, so the views handed out in an Error stay valid for the whole run.
std::string_view describe(ErrorCode code) {
    switch (code) {
    case ErrorCode::DllLoad:
        return "Errore durante il caricamento della DLL";
    case ErrorCode::BadFileName:
        return "Nome o numero di file non valido";
    case ErrorCode::FileNotFound:
        return "Impossibile trovare il file";
    case ErrorCode::DeviceIo:
        return "Errore di I/O della periferica";
    case ErrorCode::DiskFull:
        return "Disco pieno";
    case ErrorCode::PermissionDenied:
        return "Autorizzazione negata";
    case ErrorCode::PathFileAccess:
        return "Errore di accesso al percorso/file";
    case ErrorCode::PathNotFound:
        return "Impossibile trovare il percorso";
    case ErrorCode::DllEntryPoint:
        return "Impossibile trovare il punto di ingresso della DLL";
    }
    // Reached only by a value outside the enumeration's names: a debug build stops here, one with
    // NDEBUG returns an empty description.
    assert(false && "every error code has a description");
    return {};
}

} // namespace

Error error(ErrorCode code) {
    return {code, describe(code)};
}

// Only ENOENT depends on the caller; the other values map the same way for reading and writing.
// EROFS, for example, gives PermissionDenied whatever `missing` is. Call it only after a failure,
// since 0 also falls through to DeviceIo.
Error errorFromErrno(int errnum, ErrorCode missing) {
    switch (errnum) {
    case ENOENT:
        return error(missing);
    case EINVAL:
    case EILSEQ:
        return error(ErrorCode::BadFileName);
    // The path itself cannot be followed: a file stands where a folder should, a name is too long,
    // or symbolic links loop.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return error(ErrorCode::PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return error(ErrorCode::PermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return error(ErrorCode::DiskFull);
    default:
        return error(ErrorCode::DeviceIo);
    }
}

} // namespace platform
