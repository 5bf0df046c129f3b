// An authored data file loaded once per process and kept: the first reader
// loads it (T::Load(path) throws std::runtime_error with the line to show),
// a broken file is logged once and remembered, tests may point it elsewhere.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/config/Assets.h"

template <class T>
class SharedAsset {
public:
    explicit SharedAsset(std::string fileName) : m_FileName(std::move(fileName)) {}

    // The loaded data, or null when the file is broken.
    const T* Get() {
        if (!m_Tried) {
            m_Tried = true;
            try {
                m_Data = T::Load(Path());
            } catch (const std::exception& e) {
                m_Error = e.what();
                Debug::LogError(m_Error);
            }
        }
        return m_Data.get();
    }
    const std::string& LastError() const { return m_Error; }
    std::string Path() const { return m_Path.empty() ? Assets::Path(m_FileName) : m_Path; }
    // Reads another file from now on ("" = the assets folder's).
    void SetPath(const std::string& path) {
        m_Path = path;
        Reset();
    }
    // Forgets what was loaded: the next Get reads the file again.
    void Reset() {
        m_Tried = false;
        m_Data.reset();
        m_Error.clear();
    }

private:
    std::string m_FileName;
    std::string m_Path;
    bool m_Tried = false;
    std::unique_ptr<T> m_Data;
    std::string m_Error;
};
