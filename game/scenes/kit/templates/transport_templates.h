#pragma once

#include <string>
#include <vector>

// The templates ("resources") of the transport scene, registered with the template catalog:
//   AmericanTrucks/AmericanTruck1 .. 9   the player's trucks (coupling trigger at the hitch)
//   Trailers/Flatbed, Trailers/CarCarrier, Trailers/DoubleDecker (with its lifters),
//   Trailers/LimoCarrier (one long deck for two limousines), Trailers/IronTrailer, Trailers/Container
//   Helicopters/Helicopter (flown), Helicopters/DummyHelicopter (a load), Helicopters/ShipHelicopter
//   Cars/NAME             a car the player drives
//   Parked/ParkedNAME     its look-alike left in a bay
//   Carrier/CarrierNAME   a copy riding on a carrier
//   Slung/SlungNAME       a copy hanging under a helicopter
//     for every NAME of CarNames(), and the Parked, Carrier and Slung DogKennel. Every form has its
//     own last name, since a clone is found by it ("CarrierSportsCar1(Clone)").
//   traffic/NAME for the traffic cars of the vehicles file, pedestrians/Male and pedestrians/Female
//   Props/Ferry    the ship that car-shifting missions load (tagged "Ship")
//   Props/HeliTransporter   a parked truck whose bed a helicopter can land and be strapped on
//   VehicleAssets/CarTrailer, VehicleAssets/IronTrailer   the depot jobs' car carrier and iron trailer
namespace transport_templates {

std::vector<std::string> CarNames(); // SportsCar1.., Limousine1.., Motorbike1.., PetVan1..
inline constexpr int kTruckCount = 9;
std::string TruckPath(int index); // "AmericanTrucks/AmericanTruck" + (index + 1)

} // namespace transport_templates
