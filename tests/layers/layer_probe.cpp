// Compiled only by the layer table's probes: one include, as a layer's code makes it.
#include KAZERUNO_LAYER_PROBE
