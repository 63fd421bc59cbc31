/*
 * Records a blit instead of drawing it: the destination is marked with the material's name, then
 * the current world's RenderState gets a BlitRecord.
 */
#include "platform/rendering/Graphics.h"

#include "platform/core/World.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderState.h"

namespace sg {

void Graphics::Blit(RenderTexture& source, RenderTexture& destination, Material* material,
                    int pass) {
    destination.lastMaterial = material ? material->name : std::string();
    // RenderState::RunPostRender reads this counter to tell whether an effect drew, so it goes up
    // even when no world is current.
    ++destination.blits;
    World* world = World::CurrentOrNull();
    if (!world) return;
    BlitRecord record;
    record.frame = world->time().frameCount;
    record.sourceWidth = source.width;
    record.sourceHeight = source.height;
    record.material = destination.lastMaterial;
    record.pass = pass;
    world->Service<RenderState>().RecordBlit(record);
}

}  // namespace sg
