/*
 * Defines one process factory per bridged effect declared in the header. Each factory allocates a
 * new definition of its effect, wraps it in a new CNoUIProcessAS and returns that process as an
 * IProcessInstance, so it matches the EffectFactory signature.
 */
#include "EffectFactories.h"

#include <memory>

#include "NoUIProcess.h"
#include "ProToolsEffects.h"

namespace {

// The unique_ptr deletes the definition if the process constructor throws. Once the constructor
// succeeds, the pointer is released instead of deleted.
template <class Definition>
IProcessInstance* MakeProcess() {
    std::unique_ptr<Definition> definition(new Definition);
    IProcessInstance* process = new CNoUIProcessAS(definition.get());
    definition.release();  // owned by the process's effect object
    return process;
}

}  // namespace

// Expands to Create<name>Process, which returns MakeProcess of the given definition class. The
// name must match the declaration in EffectFactories.h.
#define BRIDGE_EFFECT_FACTORY(name, definition) \
    IProcessInstance* Create##name##Process() { \
        return MakeProcess<definition>();       \
    }

BRIDGE_EFFECT_FACTORY(Delay, CDelay)
BRIDGE_EFFECT_FACTORY(Flange, CFlange)
BRIDGE_EFFECT_FACTORY(Chorus, CTDChorus)
BRIDGE_EFFECT_FACTORY(Distort, CTDDistort)
BRIDGE_EFFECT_FACTORY(Echo, CTDEcho)
BRIDGE_EFFECT_FACTORY(Reverb, CTDReverb)
BRIDGE_EFFECT_FACTORY(Phaser, CPhaser)
BRIDGE_EFFECT_FACTORY(Slap, CSlap)
BRIDGE_EFFECT_FACTORY(HighShelf, CHighShelf)
BRIDGE_EFFECT_FACTORY(LowShelf, CLowShelf)
BRIDGE_EFFECT_FACTORY(FilterSweep, CFilterSweep)
BRIDGE_EFFECT_FACTORY(GraphicEQ, CGraphicEQ)
BRIDGE_EFFECT_FACTORY(LowPass, CLowPass)
BRIDGE_EFFECT_FACTORY(HighPass, CHighPass)
BRIDGE_EFFECT_FACTORY(Swirl, CSwirl)
BRIDGE_EFFECT_FACTORY(ToneEliminator, CToneEliminator)
BRIDGE_EFFECT_FACTORY(Polish, CPolish)
BRIDGE_EFFECT_FACTORY(Gate, CGate)
BRIDGE_EFFECT_FACTORY(Cleaner, CCleaner)
BRIDGE_EFFECT_FACTORY(HumRemover, CHumRemover)
BRIDGE_EFFECT_FACTORY(DynamicNoise, CDynamicNoise)
BRIDGE_EFFECT_FACTORY(FFTNoise, CFFTNoise)
BRIDGE_EFFECT_FACTORY(BassBoost, CBassBoost)
BRIDGE_EFFECT_FACTORY(Compacter, CCompacter)
BRIDGE_EFFECT_FACTORY(Crisp, CCrisp)
BRIDGE_EFFECT_FACTORY(Expand, CExpand)
BRIDGE_EFFECT_FACTORY(Sharpener, CSharpener)
BRIDGE_EFFECT_FACTORY(Monofier, CMonofier)
BRIDGE_EFFECT_FACTORY(Stereo, CStereo)
BRIDGE_EFFECT_FACTORY(DualCompressor, CDualCompressor)
BRIDGE_EFFECT_FACTORY(DualExpand, CDualExpand)
BRIDGE_EFFECT_FACTORY(ToneCompressor, CToneCompressor)
BRIDGE_EFFECT_FACTORY(ToneExpander, CToneExpander)
