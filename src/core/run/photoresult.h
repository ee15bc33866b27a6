// What became of one photo of a run, as its job and everything that shows its outcome tell it.
#pragma once

#include <QString>

#include <utility>

struct PhotoResult {
    enum Kind {
        Saved,
        SaveFailed,
        Unreadable,
        // Painting could not begin on the image; it is skipped without a word.
        NotPaintable,
        // The resize lacks a size it needs; nothing of the run is saved.
        NeedsSizes,
        // The run stopped before the photo was saved; nothing of it was written.
        Dropped,
    };

    PhotoResult(Kind kind = Saved, QString reason = QString())
        : kind(kind)
        , reason(std::move(reason))
    {
    }

    Kind kind;
    // Why the photo got no result, in the system's or its decoder's words; empty where nothing
    // more is known than the kind says.
    QString reason;
};

inline bool operator==(const PhotoResult& result, PhotoResult::Kind kind) { return result.kind == kind; }
inline bool operator!=(const PhotoResult& result, PhotoResult::Kind kind) { return result.kind != kind; }
