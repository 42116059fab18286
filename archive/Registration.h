#pragma once
// Makes the plant window known to the window registry by its name,
// "frm_foglioprincipale".
namespace archive {
void registerWindows();
}
