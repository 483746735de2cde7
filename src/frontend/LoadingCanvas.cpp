/*
 * Waits startLoadingTime after the start, then calls StartLoading if the loading script still
 * exists.
 */
#include "frontend/LoadingCanvas.h"

#include "frontend/LoadingScript.h"

void LoadingCanvas::OnStart() { StartRoutine(LoadingStart()); }

Routine LoadingCanvas::LoadingStart()
{
    co_await WaitSeconds(startLoadingTime);
    if (LoadingScript* loading = loadingScript.Get()) loading->StartLoading();
}
