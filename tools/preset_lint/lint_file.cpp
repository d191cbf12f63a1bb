#include "tools/preset_lint/lint_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "base/whole_file.h"
#include "presets/preset_tag_index.h"
#include "presets/preset_values.h"
#include "presets/xml_document.h"
#include "presets/xml_scan.h"
#include "tools/preset_lint/lint_names.h"
#include "tools/preset_lint/lint_structure.h"
#include "tools/preset_lint/lint_textures.h"
#include "tools/preset_lint/lint_values.h"

namespace {

// The values that ApplyDefaults leaves alone, so that a preset without them
// runs with whatever the preset before it set.
constexpr int kPersistingKeys[] = {kKeyGlobalSpeed, kKeyBgTopColour, kKeyBgBottomColour, kKeyNumBlobs};

// A simulation in which the blobs are out of view or fill it for more than
// this share of the frames spoils the look.
constexpr double kViewShareWarning = 0.25;

// A blob whose radius spans fewer grid cells than this is drawn as a
// faceted lump (at one cell and less it may vanish between grid points).
constexpr double kMinBlobRadiusCells = 2.0;

// Beyond this field of view the picture's top and bottom edges are
// stretched more than 1 / cos^2(50 degrees), 2.4 times the centre.
constexpr float kMaxUndistortedFov = 100.0f;

std::string Decimal(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool IsKeyName(const char* name)
{
    for (const PresetKey& key : kPresetKeys)
        if (EqualsIgnoringCase(name, key.name))
            return true;
    return false;
}

// End tags, comments, declarations and the empty name are no elements.
bool NamesAnElement(const char* name)
{
    return name[0] != '\0' && name[0] != '/' && name[0] != '!' && name[0] != '?';
}

std::string Percent(int part, int whole)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

class FileLinter {
public:
    FileLinter(CXmlDocument& document, const std::string& texturesDir, bool details, FileLint& result)
        : document_(document),
          lines_(document),
          index_(document),
          texturesDir_(texturesDir),
          details_(details),
          result_(result),
          report_(result.report)
    {
        // A module just created: a field object with five blobs and the
        // values a freshly loaded module has for the keys that persist.
        module_.blobby = std::make_unique<Blobby>();
        module_.blobby->blobCount = kMaxBlobs;
        ApplyDefaults(PresetTargetOf(module_));
    }

    void Run(const std::string& path, int frames)
    {
        // Binary bytes make no sense as tags; one warning says all.
        if (FindByte(document_.buffer, 0, document_.length, '\0') >= 0)
            report_.Warn(0, "holds NUL bytes: this is no text file");
        else
            shape_ = CheckDocumentShape(document_, lines_, report_);
        if (index_.Elements().empty())
            report_.Warn(1, "no screensaver element: the module keeps its defaults");
        ReportKeys(path);
        ReportBlobSize();
        ReportUnknownElements();
        ReportInheritedKeys();
        if (frames > 0)
            Simulate(path, frames);
    }

private:
    void ReportKeys(const std::string& path)
    {
        // A key tag that nested elements find again is reported once.
        int32_t reported[kPresetKeyCount] = {};
        char text[kTextCapacity];
        for (const int32_t element : index_.Elements()) {
            if (details_)
                report_.Detail(0, path + ":" + std::to_string(lines_.LineOf(element)) + ": screensaver");
            for (int key = 0; key < kPresetKeyCount; ++key) {
                const int32_t position = index_.FindKey(element, key);
                if (position == 0 || position == reported[key])
                    continue;
                reported[key] = position;
                ReportKey(key, position, index_.TextAt(position, text));
            }
        }
    }

    void ReportKey(int key, int32_t position, const char* text)
    {
        const char* name = kPresetKeys[key].name;
        const int line = lines_.LineOf(position);
        if (shape_.InComment(position))
            report_.Warn(line, std::string("<") + name + "> inside a comment is still read by the module");
        if (text == nullptr) {
            report_.Warn(line, std::string(name) + " has no text (or one over 1023 bytes): ignored");
            return;
        }
        ReportBorrowedText(name, position, text);
        set_[key] = true;
        keyLine_[key] = line;
        const KeyFinding finding = CheckKeyText(module_, key, text, texturesDir_);
        if (details_)
            report_.Detail(line, std::string("  ") + name + " \"" + text + "\" -> " + finding.value);
        for (const std::string& warning : finding.warnings)
            report_.Warn(line, std::string(name) + " \"" + text + "\" " + warning);
    }

    // The reader takes an element's text from the first bytes outside every
    // tag after its start tag, so an empty or self-closing key element (or
    // one whose content begins with a tag) reads text that is not its own.
    void ReportBorrowedText(const char* name, int32_t position, const char* text)
    {
        const int32_t start = index_.TextStartOf(position);
        const int32_t close = FindByte(document_.buffer, position, document_.length, '>');
        if (start < 0 || close < 0)
            return;
        const bool selfClosing = document_.buffer[close - 1] == '/';
        if (!selfClosing && FindByte(document_.buffer, close + 1, start, '<') < 0)
            return;
        const int32_t source = TagBefore(start);
        char sourceName[kTagNameCapacity] = "";
        CopyTagName(document_.buffer, document_.length, source, sourceName);
        const int32_t sourceClose = FindByte(document_.buffer, source, start, '>');
        const bool after = sourceName[0] == '/' || (sourceClose > 0 && document_.buffer[sourceClose - 1] == '/');
        const std::string where =
            source == position ? std::string("the text after it")
            : after
                ? std::string("the text after <") + sourceName + "> at line " + std::to_string(lines_.LineOf(source))
                : std::string("the text of <") + sourceName + "> at line " + std::to_string(lines_.LineOf(source));
        report_.Warn(lines_.LineOf(position),
                     std::string("<") + name + "> has no text of its own and takes \"" + text + "\", " + where);
    }

    // The position of the last tag before a text byte. Many empty keys can
    // take one text, so the last answer is kept.
    int32_t TagBefore(int32_t text)
    {
        if (text != lastText_) {
            lastText_ = text;
            lastTag_ = text;
            while (document_.buffer[lastTag_ - 1] != '<')
                --lastTag_;
        }
        return lastTag_;
    }

    int LineOfKey(int key) const { return set_[key] ? keyLine_[key] : 0; }

    // The surface at the grid's resolution: an iso level that leaves no
    // surface, blobs too small for the grid, a view that distorts it.
    void ReportBlobSize()
    {
        const Blobby& blobby = *module_.blobby;
        const float fov = module_.scene.fov;
        if (fov > kMaxUndistortedFov && fov < 180.0f)
            report_.Warn(LineOfKey(kKeyFov), "fov " + Decimal("%g", fov) +
                                                 " stretches the picture's edges more than 2.4 times its centre: "
                                                 "a fov of at most " +
                                                 Decimal("%g", kMaxUndistortedFov) + " keeps the blobs round");
        float strongest = 0.0f;
        for (int i = 0; i < blobby.ActiveBlobCount(); ++i)
            strongest = std::max(strongest, blobby.blobs[i].strength);
        const float threshold = blobby.threshold;
        if (!(strongest > 0.0f) || blobby.resolution <= 0 || std::isnan(threshold))
            return;
        if (threshold <= 0.0f) {
            noSurface_ = true;
            report_.Warn(LineOfKey(kKeyBlobbiness),
                         "blobbiness " + Decimal("%g", threshold) +
                             " puts the whole field inside the surface, so none is drawn: the iso level must be "
                             "above 0 (the default is 24)");
            return;
        }
        const double cells = std::sqrt(static_cast<double>(strongest) / threshold) * blobby.resolution;
        if (cells >= kMinBlobRadiusCells)
            return;
        const double largest =
            strongest * (blobby.resolution / kMinBlobRadiusCells) * (blobby.resolution / kMinBlobRadiusCells);
        report_.Warn(LineOfKey(kKeyBlobbiness),
                     "blobbiness " + Decimal("%g", threshold) + " makes the largest blob " + Decimal("%.1f", cells) +
                         " grid cells in radius at smoothness " + std::to_string(blobby.resolution) +
                         ": it is drawn as a faceted lump or not at all; a blobbiness of at most " +
                         Decimal("%.0f", std::floor(largest)) + " keeps it round");
    }

    // Tags that some element's key search passes: after a "screensaver" tag
    // and before the next tag that ends such a search. A '<' is a tag when
    // a '>' follows it anywhere, as NextTagPosition has it.
    void ReportUnknownElements()
    {
        const unsigned char* bytes = document_.buffer;
        int32_t lastClose = document_.length - 1;
        while (lastClose >= 0 && bytes[lastClose] != '>')
            --lastClose;
        bool inside = false;
        char name[kTagNameCapacity];
        for (int32_t open = FindByte(bytes, 0, lastClose, '<'); open >= 0;
             open = FindByte(bytes, open + 1, lastClose, '<')) {
            const int32_t p = open + 1;
            if (!CopyTagName(bytes, document_.length, p, name)) {
                if (inside)
                    report_.Warn(lines_.LineOf(p), "a tag name over 31 bytes is ignored by the reader");
                continue;
            }
            if (EqualsIgnoringCase(name, "screensaver"))
                inside = true;
            else if (name[0] != '\0' && EqualsIgnoringCase(name + 1, "screensaver"))
                inside = false;
            else if (inside && NamesAnElement(name) && !IsKeyName(name) && !shape_.InComment(p))
                report_.Warn(lines_.LineOf(p), "unknown element <" + std::string(name) + "> is ignored");
        }
    }

    void ReportInheritedKeys()
    {
        if (index_.Elements().empty())
            return;
        const int line = lines_.LineOf(index_.Elements().front());
        for (const int key : kPersistingKeys)
            if (!set_[key])
                report_.Warn(line, std::string(kPresetKeys[key].name) +
                                       " is not set: it inherits from the preset before it (the defaults do not "
                                       "restore it)");
    }

    void Simulate(const std::string& path, int frames)
    {
        const SimulationResult& s = result_.simulation = SimulatePreset(module_, frames);
        result_.simulated = true;
        char timing[64];
        std::snprintf(timing, sizeof timing, "%.2f s", s.seconds);
        std::string note = path + ": simulation: " + std::to_string(s.frames) + " frames at smoothness " +
                           std::to_string(s.resolution) + " in " + timing + "; largest mesh " +
                           std::to_string(s.largestVertices) + " of " + std::to_string(kMaxMeshVertices) +
                           " vertices (frame " + std::to_string(s.largestFrame) + ")";
        if (s.viewJudged)
            note += "; out of view " + Percent(s.framesOutside, s.frames) + ", filling it " +
                    Percent(s.framesFilling, s.frames);
        note += "; turning up to " + Decimal("%.2f", s.largestTurnDegrees) + " degrees a frame";
        report_.Note(0, note);

        const int smoothnessLine = LineOfKey(kKeySmoothness);
        if (s.firstFullFrame >= 0) {
            char search[32];
            std::snprintf(search, sizeof search, " (found in %.2f s)", s.searchSeconds);
            const std::string advice = s.suggestedSmoothness > 0
                                           ? "a smoothness of at most " + std::to_string(s.suggestedSmoothness) +
                                                 " keeps it whole over the run" + search
                                           : "no smoothness keeps it whole";
            report_.Warn(smoothnessLine, "the mesh fills its " + std::to_string(kMaxMeshVertices) +
                                             "-vertex store at frame " + std::to_string(s.firstFullFrame) +
                                             " and the surface is cut open (up to " +
                                             std::to_string(s.largestVertices) + " vertices): " + advice);
        }
        if (s.largestTurnDegrees > kMaxComfortableTurnDegreesPerFrame) {
            const double speed = module_.scene.globalSpeed;
            // The turn from one frame to the next grows about in proportion
            // to the time step.
            const double calm =
                std::floor(speed * kMaxComfortableTurnDegreesPerFrame / s.largestTurnDegrees * 1e4) / 1e4;
            report_.Warn(LineOfKey(kKeyGlobalSpeed),
                         "the scene turns up to " + Decimal("%.2f", s.largestTurnDegrees) + " degrees a frame (" +
                             Decimal("%.0f", 60.0 * s.largestTurnDegrees) +
                             " a second at 60 frames a second), faster than the 1 a frame a calm picture turns, "
                             "and the sky box jumps from frame to frame: a globalspeed of at most " +
                             Decimal("%g", calm) + " keeps it below");
        }
        // With no surface at all, where it would be cut or seen says nothing.
        if (noSurface_)
            return;
        if (s.framesCut > 0) {
            const std::string advice =
                s.suggestedMoveScale >= 0.0f
                    ? "a movescale of at most " + Decimal("%.2f", s.suggestedMoveScale) + " keeps them inside"
                    : "a blob reaches past it even at rest: move it inward or lower its strength";
            report_.Warn(LineOfKey(kKeyMoveScale),
                         "the blobs reach past the field's unit cube in " + Percent(s.framesCut, s.frames) +
                             " of the frames (first at frame " + std::to_string(s.firstCutFrame) + ", up to " +
                             Decimal("%.1f", 100.0 * s.largestCutShare) +
                             "% of its walls) and the surface is cut open there: " + advice);
        }
        if (s.viewJudged && s.framesOutside > kViewShareWarning * s.frames)
            report_.Warn(0, "the blobs are out of view for " + Percent(s.framesOutside, s.frames) + " of the run");
        if (s.viewJudged && s.framesFilling > kViewShareWarning * s.frames)
            report_.Warn(0, "the blobs fill the view for " + Percent(s.framesFilling, s.frames) + " of the run");
    }

    CXmlDocument& document_;
    const LineTable lines_;
    const PresetTagIndex index_;
    const std::string& texturesDir_;
    const bool details_;
    FileLint& result_;
    LintReport& report_;
    DocumentShape shape_;
    ModuleState module_;
    bool set_[kPresetKeyCount] = {};
    bool noSurface_ = false;  // the iso level puts the whole field inside
    int32_t lastText_ = -1;
    int32_t lastTag_ = -1;
    int keyLine_[kPresetKeyCount] = {};
};

const char* LoadFailure(CXmlDocument::LoadResult status)
{
    return status == CXmlDocument::kOpenFailed ? "cannot be opened"
           : status == CXmlDocument::kNoMemory ? "does not fit in memory"
                                               : "is empty or cannot be read";
}

}  // namespace

FileLint LintPresetFile(const std::string& path, const LintOptions& options, FolderNames& folders)
{
    FileLint result;
    CheckPresetFileName(path, folders, result.report);
    // Looked at before it is opened, so that a FIFO or a device named *.xml
    // never blocks the lint: a bound of 0 reads nothing.
    const WholeFile kind = ReadWholeFile(path, 0);
    if (kind.status == WholeFileStatus::Folder) {
        result.report.Fail("is a folder: the catalogue lists it, but the module reads it as an empty preset");
        result.status = kLintUnreadable;
        return result;
    }
    if (kind.status == WholeFileStatus::Missing || kind.status == WholeFileStatus::NotRegular) {
        result.report.Fail(WholeFileProblem(kind, 0) + ": the module keeps its defaults");
        result.status = kLintUnreadable;
        return result;
    }
    CXmlDocument document;
    if (const CXmlDocument::LoadResult status = document.LoadFromFile(path.c_str()); status != CXmlDocument::kLoaded) {
        result.report.Fail(std::string(LoadFailure(status)) + ": the module keeps its defaults");
        result.status = kLintUnreadable;
        return result;
    }
    const std::string texturesDir = options.texturesDir.empty() ? TexturesFolderOf(path) : options.texturesDir;
    if (texturesDir.empty())
        result.report.Warn(0,
                           "the textures could not be checked: the file is not in an add-on's resources/presets/ "
                           "folder; name the add-on's textures folder with --textures DIR");
    FileLinter(document, texturesDir, options.details, result).Run(path, options.frames);
    result.status = result.report.Count(LintMessage::Warning) > 0 ? kLintWarnings : kLintClean;
    return result;
}

FileLint LintPresetFile(const std::string& path, const LintOptions& options)
{
    FolderNames folders;
    return LintPresetFile(path, options, folders);
}
