/*
 * Lists the outcomes a dependency check can report and turns each into constant text for log
 * lines.
 */
#pragma once

namespace platform {

// The outcome of the back-end's dependency check: Available, or why the back-end cannot run.
enum class DependencyStatus {
    Available,
    Missing,
    Disabled,
    UpdateRequired,
    Updating,
    PermissionDenied,
    Invalid
};

// Returns string literals, so the pointer stays valid for the whole run and must not be freed.
inline const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Updating:
            return "Updating";
        case DependencyStatus::PermissionDenied:
            return "PermissionDenied";
        case DependencyStatus::Invalid:
            return "Invalid";
    }
    // Reached only by a value cast from outside the enum, since each enumerator returns above.
    return "Unknown";
}

}  // namespace platform
