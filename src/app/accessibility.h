#pragma once
// Makes the program's windows known to assistive technology as windows
// (role "frame", named by their captions) rather than as bare panes.
void InstallWindowAccessibility();
