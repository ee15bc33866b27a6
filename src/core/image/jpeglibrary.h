// What the JPEG decoder and encoder share of libjpeg: errors that jump back, Qt's pixel layout.
#pragma once

#include <QSysInfo>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#ifndef JCS_EXTENSIONS
#error "Imprinta needs libjpeg-turbo's colour space extensions"
#endif

// libjpeg reports errors through a callback that must not return; the jump buffer leads back to
// the function that started the work, whose frame must hold nothing that needs destroying.
struct JumpingErrorManager : jpeg_error_mgr {
    std::jmp_buf jumpBuffer;
};

[[noreturn]] inline void jumpBack(j_common_ptr info)
{
    std::longjmp(static_cast<JumpingErrorManager*>(info->err)->jumpBuffer, 1);
}

// Installs the jumping error exit and keeps libjpeg quiet: a failure is reported by the result.
inline jpeg_error_mgr* jumpingErrors(JumpingErrorManager& errors)
{
    jpeg_std_error(&errors);
    errors.error_exit = jumpBack;
    errors.output_message = [](j_common_ptr) {};
    return &errors;
}

// Qt's 32-bit pixels are 0xAARRGGBB words: B, G, R, A in memory on little-endian machines.
constexpr J_COLOR_SPACE qtPixelLayout
    = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
