// The view, orientation, size and off-screen screen commands, with the
// virtual resolution: a logical size drawn scaled (by 1, 1.5, 2, 3, 4, 8 or a
// whole number from 10) and centred in the window.
#pragma once
#include <cstdint>

// The command layer's record of the current screen (-1 = the back buffer);
// the virtual-resolution arithmetic applies only while it is -1.
int32_t& CommandScreen();

void GfxApplyFullView();
void GfxSetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
void GfxGetViewport(double& x, double& y, double& w, double& h);
void GfxGetViewportInt(int32_t& x, int32_t& y, int32_t& w, int32_t& h);
void GfxSetVirtualResolution(double width, double height);
// The scale a virtual area gets for a fit ratio.
float VirtualScaleForRatio(float ratio);
void GfxSetOrientation(int32_t orientation);
int32_t GfxGetOrientation();
void GfxGetScreenSize(double& width, double& height);
void GfxGetScreenSizeInt(int32_t& width, int32_t& height);
void GfxGetDesktopSize(double& width, double& height);
void GfxGetDesktopSizeInt(int32_t& width, int32_t& height);

int32_t ScreenCreate(int32_t screen, int32_t sprite, int32_t width, int32_t height);
void ScreenUse(int32_t screen);
int32_t ScreenFreeId();
